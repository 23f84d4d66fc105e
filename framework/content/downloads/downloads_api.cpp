/*
 * Registers the queue, the downloaders and the POST sender with the script module. Scripts
 * construct downloaders themselves, and reach the queue through a downloader's own Download, since
 * the manager is bound without members here.
 */
#include "engine/reflect/module.h"
#include "engine/script/lua_awaitable.h"
#include "framework/content/content_module.h"
#include "framework/content/downloads/downloader_manager.h"
#include "framework/content/downloads/http_request_sender.h"
#include "framework/content/downloads/texture_downloader.h"

namespace DODuzuvozav {
namespace {

using Headers = std::vector<std::string>;

// The last two are the scripts' own bookkeeping.
void Send(HTTPRequestSender& self, std::string url, std::optional<Headers> headers,
          std::optional<ByteArray> data, int timeout, int requestIndex, std::int64_t /*connId*/,
          int /*retriedTimes*/) {
  // Absent headers become an empty list and absent data an empty body, so the sender never has to
  // tell "none" from "empty".
  self.Send(std::move(url), std::move(headers).value_or(Headers()),
            data ? std::move(data->bytes) : "", timeout, requestIndex);
}

}  // namespace

void DeclareDownloads(Module& module) {
  module.Class<DownloaderManager, KQComponent>("DownloaderManager");

  using F = FileDownloader;
  // Destroy is bound to a virtual method: called on a TextureDownloader, it lets go of the texture
  // instead of the bytes.
  module.Class<F>("FileDownloader")
      .Constructor<std::string, std::optional<std::string>>()
      .Method<&F::SetDefaultTimeout>("SetDefaultTimeout")
      .Method<&F::SetTimeout>("SetTimeout")
      .Method<&F::Download>("Download")
      .Method<&F::DownloadInRoutine>("DownloadInRoutine")
      .Method<&F::GetBytes>("GetBytes")
      .Method<&F::DropData>("Destroy")
      .Property<&F::connSid>("connSid")
      .Property<&F::maxRetryTimes>("maxRetryTimes")
      .Property<&F::retryTimes>("retryTimes");

  // The inherited GetBytes stays empty for this class, because its SaveData sets the texture and
  // never the bytes.
  module.Class<TextureDownloader, F>("TextureDownloader")
      .Constructor<std::string, std::optional<std::string>>()
      .Method<&TextureDownloader::GetTexture>("GetTexture")
      .Method<&TextureDownloader::GetSprite>("GetSprite");

  module.Class<HTTPRequestSender, KQComponent>("HTTPRequestSender")
      .StaticProperty<&HTTPRequestSender::Instance>("Instance")
      .Method<&HTTPRequestSender::Initialize>("Initialize")
      .Method<&Send>("Send");
}

}  // namespace DODuzuvozav

/*
 * Downloads one file, hashing and writing its bytes as they arrive, and commits it only once the
 * content matches what was expected. The constructor starts the request; after that the owner must
 * keep calling Poll, which reports the state and is the only place where a stall is noticed. The
 * sink works on a worker and shares one atomic flag with the transfer.
 */
#include "framework/content/patch/file_transfer.h"

#include <optional>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "framework/kernel/crypto/md5.h"

namespace DODuzuvozav {
namespace {

class CheckedFile final : public DownloadSink {
 public:
  CheckedFile(std::string path, AssetBundleFileInfo expected, FileTransfer::Check check,
              std::shared_ptr<std::atomic<bool>> hasArrived)
      : _path(std::move(path)),
        _expected(std::move(expected)),
        _bySign(check == FileTransfer::Check::Sign),
        _hasArrived(std::move(hasArrived)) {}

  void Write(std::string_view bytes) override {
    // Checked before writing: with 100 bytes expected and 90 received, a piece of 20 raises and
    // never reaches the file. By sign the expected size is not consulted.
    _size += bytes.size();
    if (!_bySign && _size > _expected.Size) {
      Raise(ErrorKind::Format, "the file is longer than its {} bytes", _expected.Size);
    }
    _hash.Append(bytes);
    File().Append(bytes);
  }

  // The flag goes up first, so that Poll does not take the time spent on checking and committing
  // for a stall.
  void Finish() override {
    *_hasArrived = true;
    const AssetBundleFileInfo actual(_expected.FileName, _hash.HexDigest(), _size);
    if (_bySign) {
      // Compared as it stands, so the expected sign must already be in lower case, as ToSign makes
      // it.
      if (actual.Sign != _expected.Sign) {
        Raise(ErrorKind::Format, "the content does not match the sign");
      }
    } else if (actual.Size != _expected.Size) {
      Raise(ErrorKind::Format, "the file has {} of its {} bytes", actual.Size, _expected.Size);
    } else if (actual.Hash128 != ToLower(_expected.Hash128)) {
      Raise(ErrorKind::Format, "the content does not match the hash");
    }
    // For an empty body this is the first use, which creates the file.
    File().Commit();
  }

 private:
  // Made on first use, which is on a worker.
  Files::DurableFile& File() { return _file ? *_file : _file.emplace(_path); }

  std::string _path;
  AssetBundleFileInfo _expected;
  bool _bySign;
  // Shared, so that it remains valid for whichever of the sink and the transfer lives longer.
  std::shared_ptr<std::atomic<bool>> _hasArrived;
  std::optional<Files::DurableFile> _file;
  Md5 _hash;
  std::uint64_t _size = 0;
};

}  // namespace

FileTransfer::FileTransfer(std::string url, std::string path, const AssetBundleFileInfo& fileInfo,
                           Check check)
    : _request(WebRequest::Get(std::move(url))) {
  _request.SetSink(std::make_unique<CheckedFile>(std::move(path), fileInfo, check, _hasArrived));
  _request.Send();
}

FileTransfer::State FileTransfer::Poll(float progressTimeout) {
  // A stall is final: later calls do not ask the aborted request again.
  if (_hasStalled) return State::Failed;
  if (_request.IsDone()) return _request.Succeeded() ? State::Saved : State::Failed;

  const std::uint64_t received = _request.ReceivedBytes();
  // Any change in the count restarts the wait, so the limit applies to silence and not to the
  // whole download.
  if (received != std::exchange(_receivedBytes, received)) _lastChangeTime = Time::Now();
  // As a float, so that the clock's rounding cannot tip a wait of exactly the limit over it.
  const auto waited = static_cast<float>(Time::Now() - _lastChangeTime);
  _hasStalled = waited > progressTimeout && !*_hasArrived;
  if (!_hasStalled) return State::Running;
  _request.Abort();
  return State::Failed;
}

std::string FileTransfer::Error() const {
  // Comes first, so that the reason given is the stall and not whatever the request reports after
  // its abort.
  if (_hasStalled) return "Timeout";
  const std::string error = _request.Error();
  return error.empty() ? "Unknown" : error;
}

}  // namespace DODuzuvozav

/*
 * Sends requests to a scripted local server, to local files and to a TLS server, and checks
 * bodies, headers, errors, limits and time-outs. A test makes a request, sets it up and passes it
 * to Finish, which sends it and steps frames until it is done. The server picks its answer by
 * path, and some answers are cut short, stall, redirect or go on without end. Sinks and body
 * checks see the bytes on the way, and may refuse them by raising or, for a check, by returning a
 * reason.
 */
#include <cstdlib>
#include <map>

#include "engine/async/threads.h"
#include "engine/device/files.h"
#include "engine/net/web_request.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/process.h"
#include "tests/support/servers/scripted_server.h"

namespace Testing {
namespace {

using Answer = ScriptedServer::Answer;

// "hello", gzipped.
const std::string Gzipped(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x48\xcd\xc9\xc9\x07\x00\x86\xa6\x10\x36\x05"
    "\x00\x00\x00",
    25);
// What "/coded/N" sends as its transfer coding, with Gzipped in one chunk, and whether it is taken.
// A row with a Location is a redirect, whose own chunked body counts for nothing where it leads.
const std::pair<std::string_view, bool> Codings[] = {
    {"chunked", true},
    {"CHUNKED", true},
    {"chunked\r\nContent-Encoding: gzip", true},
    {"gzip, chunked", false},
    {"identity, chunked", false},
    {"chunked, chunked", false},
    {"gzip\r\nTransfer-Encoding: chunked", false},
    {"deflate", false},
    {"chunked\r\nLocation: /coded/0", true},
};

// Gathers a body in a durable file, which takes its final name only at the Commit in Finish. A
// transfer that fails, or a refusal raised before the Commit, therefore leaves nothing at the
// path.
class FileSink final : public DownloadSink {
 public:
  explicit FileSink(const std::string& path, bool refuse = false) : _file(path), _refuse(refuse) {}

  void Write(std::string_view bytes) override {
    // The sink is called away from the main thread, so it must not touch anything that belongs to
    // that thread.
    EXPECT_FALSE(MainThread::IsCurrent());
    _file.Append(bytes);
  }
  void Finish() override {
    if (_refuse) Raise(ErrorKind::Format, "wrong hash");
    _file.Commit();
  }

 private:
  Files::DurableFile _file;
  bool _refuse;
};

class WebRequestTest : public EngineTest {
 protected:
  // Takes the request over and returns it when done. Even one that fails at once must not be done
  // before the first step, so callers can rely on the end coming in a later frame.
  WebRequest Finish(WebRequest request) {
    request.Send();
    EXPECT_FALSE(request.IsDone());
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    return request;
  }

  const std::string large = std::string(3'000'000, 'x');
  // The spaces and the percent sign show that a path is used as written and not decoded as a URL.
  const std::string secret = folder.Write("a 100% secret.txt", "secret");
  // The answers read `large`, so the server is declared after it: it starts later and is destroyed
  // first.
  ScriptedServer server{[this](const ScriptedServer::Request& request) {
    // Ten bytes are promised and five are sent. "/short" then closes the connection, while
    // "/stall" keeps it open.
    const std::string half = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n12345";
    if (request.path == "/echo") return Answer::With(200, request.body, "X-Kind: echo\r\n");
    if (request.path == "/large") return Answer::With(200, large);
    if (request.path == "/moved") return Answer::With(302, "moved", "Location: /large\r\n");
    if (request.path == "/escape") return Answer::With(302, "", "Location: file:///etc/passwd\r\n");
    if (request.path == "/short") return Answer{half};
    if (request.path == "/stall") return Answer{half, true};
    // 1 MiB in pieces of 64 KiB, and a last piece of N bytes.
    if (request.path.starts_with("/pieces/")) {
      std::string body = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
      for (int i = 0; i < 16; ++i) {
        // Chunk sizes are hexadecimal: 10000 is 65,536 bytes, and sixteen of them make 1 MiB.
        body += fmt::format("10000\r\n{}\r\n", std::string(1 << 16, 'p'));
      }
      const std::size_t last = std::stoul(request.path.substr(8));
      // A chunk of size zero ends the body, so a last piece of none must be left out.
      if (last > 0) body += fmt::format("{:x}\r\n{}\r\n", last, std::string(last, 'p'));
      return Answer{body + "0\r\n\r\n"};
    }
    if (request.path.starts_with("/coded/")) {
      // The row is pasted in as it stands, so one that holds a line break adds a further header to
      // the response.
      const std::string_view coding = Codings[std::stoul(request.path.substr(7))].first;
      return Answer{
          fmt::format("HTTP/1.1 {}\r\nTransfer-Encoding: {}\r\n\r\n{:x}\r\n{}\r\n0\r\n\r\n",
                      coding.find("Location") == coding.npos ? "200 OK" : "302 Found", coding,
                      Gzipped.size(), Gzipped)};
    }
    return Answer::With(404, "<html>");
  }};
};

TEST_F(WebRequestTest, PostsBytesAndHeaders) {
  // The zero byte near the start shows that the body is sent by its length and not as a C string.
  const std::string body = std::string("a\0b", 3) + large;
  WebRequest request = WebRequest::Post(server.Url("/echo"), body);
  // A header set by the caller replaces the default type whatever its case, as the missing
  // "octet-stream" shows further down.
  request.SetHeader("content-type", "text/plain");
  // A line break in a value, or a colon and a line break in a name, would put a second header into
  // the request.
  EXPECT_THAT(ErrorFrom([&] { request.SetHeader("A", "1\r\nB: 2"); }), HasSubstr("ArgumentError"));
  EXPECT_THAT(ErrorFrom([&] { request.SetHeader("A:\nB", "2"); }), HasSubstr("ArgumentError"));

  request = Finish(std::move(request));
  EXPECT_EQ(request.ResponseHeader("x-KIND"), "echo");
  // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes.
  EXPECT_TRUE(request.TakeBytes() == body);
  EXPECT_THAT(server.Requests().at(0).head, HasSubstr("content-type: text/plain"));
  EXPECT_THAT(server.Requests().at(0).head, Not(HasSubstr("octet-stream")));
}

TEST_F(WebRequestTest, ReadsLocalFilesByTheirPlainPaths) {
  EXPECT_EQ(Finish(WebRequest::Get("file://" + secret)).Text(), "secret");
  EXPECT_EQ(Finish(WebRequest::Get(secret)).Text(), "secret");
  EXPECT_TRUE(Finish(WebRequest::Get(folder.Write("large", large))).Body().View() == large);
}

TEST_F(WebRequestTest, FailuresSayWhy) {
  // "/escape" leads from http to a local file, which a redirect may not reach. "/dev/zero" would
  // never end if it were read like a plain file.
  const std::pair<std::string, std::string> cases[] = {
      {server.Url("/missing"), "HTTP 404"},        {server.Url("/short"), "5 bytes remaining"},
      {server.Url("/escape"), "not supported"},    {"ftp://127.0.0.1/a", "not an http"},
      {"ui_main-0123456789abcdef", "not an http"}, {"file:///dev/zero", "cannot read"},
  };
  for (const auto& [url, reason] : cases) {
    EXPECT_THAT(Finish(WebRequest::Get(url)).Error(), HasSubstr(reason)) << url;
  }
}

TEST_F(WebRequestTest, NoTransferCodingButChunkedIsTaken) {
  for (std::size_t i = 0; i < std::size(Codings); ++i) {
    const auto& [coding, isTaken] = Codings[i];
    WebRequest request = Finish(WebRequest::Get(server.Url(fmt::format("/coded/{}", i))));
    if (isTaken) {
      EXPECT_EQ(request.Error(), "") << coding;
      // The bytes stay gzipped even in the row with a Content-Encoding, and the redirect's own
      // copy is not added to them.
      EXPECT_EQ(request.TakeBytes(), Gzipped) << coding;
    } else {
      EXPECT_THAT(request.Error(), HasSubstr("a transfer coding other than chunked")) << coding;
    }
  }
}

TEST_F(WebRequestTest, TrustsACertificateOnlyWhenTheStoreOrSslCertFileVouchesForIt) {
  const std::string pem = folder.Path("server.pem");
  ASSERT_EQ(RunProgram({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj",
                        "/CN=127.0.0.1", "-keyout", pem, "-out", pem + ".crt"})
                .status,
            0);
  // Port 0 lets the system choose a free one. The server prints it in its ACCEPT line, so the test
  // waits for that line and reads the number after the last colon.
  Process tls({"openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-key", pem, "-cert",
               pem + ".crt"});
  ASSERT_TRUE(tls.WaitForOutput("ACCEPT 127"));
  const std::string out = tls.Out();
  const std::string url =
      fmt::format("https://127.0.0.1:{}/", std::stoi(out.substr(out.rfind(':') + 1)));
  // This has to come before the variable is set: the same URL fails first and then succeeds, which
  // also shows that the variable is not read just once at the start.
  EXPECT_THAT(Finish(WebRequest::Get(url)).Error(), HasSubstr("certificate"));
  // As the stream does.
  setenv("SSL_CERT_FILE", (pem + ".crt").c_str(), 1);
  EXPECT_EQ(Finish(WebRequest::Get(url)).Error(), "");
}

TEST_F(WebRequestTest, AStalledTransferShowsProgressAndEndsByTimeOutOrAbort) {
  // The server goes silent after five bytes, so the limit on the whole request and the limit on a
  // stall must each end it, with the same error.
  for (const auto limit : {&WebRequest::SetTimeout, &WebRequest::SetStallTimeout}) {
    WebRequest request = WebRequest::Get(server.Url("/stall"));
    (request.*limit)(0.1);
    EXPECT_EQ(Finish(std::move(request)).Error(), "Request timeout");
  }
  WebRequest request = WebRequest::Get(server.Url("/stall"));
  request.Send();
  // Five of the ten promised bytes have come, hence a progress of one half.
  ASSERT_TRUE(StepUntil([&] { return request.ReceivedBytes() == 5; }));
  EXPECT_EQ(request.Progress(), 0.5f);
  request.Abort();
  // The bytes may have come before the first frame, and no request ends in the frame that sent it.
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_EQ(request.Error(), "Request aborted");
}

TEST_F(WebRequestTest, ASinkFinishesOnlyAWholeSuccessfulBody) {
  const std::string target = folder.Path("out/file");
  const auto download = [&](const std::string& url, bool refuse = false) {
    WebRequest request = WebRequest::Get(url);
    request.SetSink(std::make_unique<FileSink>(target, refuse));
    return Finish(std::move(request)).Error();
  };
  EXPECT_NE(download(server.Url("/missing")), "");
  EXPECT_NE(download(server.Url("/short")), "");
  EXPECT_EQ(download(server.Url("/large"), true), "wrong hash");
  // Row 3 of Codings is "gzip, chunked", which is refused.
  EXPECT_NE(download(server.Url("/coded/3")), "");
  EXPECT_FALSE(Files::Exists(target));

  EXPECT_EQ(download(server.Url("/moved")), "");
  // The redirect's own body, "moved", must not have reached the sink, or the file would begin with
  // it.
  EXPECT_TRUE(Files::Read(target) == large);
  EXPECT_EQ(download("file://" + secret), "");
  EXPECT_EQ(Files::Read(target), "secret");
}

TEST_F(WebRequestTest, ABodyCheckSeesTheLengthFirstAndItsRefusalEndsTheTransfer) {
  struct Seen {
    std::uint64_t length;
    std::size_t bytes;
  };
  // An empty string from the check lets the transfer go on, and any other text ends it and becomes
  // the error. The list is held by reference and must outlive the request.
  const auto fetch = [&](const std::string& url, std::uint64_t most, std::vector<Seen>& seen) {
    WebRequest request = WebRequest::Get(url);
    request.SetBodyCheck([most, &seen](std::uint64_t length, std::string_view bytes) {
      seen.push_back({length, bytes.size()});
      return bytes.size() > most ? std::string("too long") : std::string();
    });
    return Finish(std::move(request));
  };
  // The redirect's own length is not the body's.
  std::vector<Seen> seen;
  EXPECT_TRUE(fetch(server.Url("/moved"), SIZE_MAX, seen).Body().View() == large);
  ASSERT_GE(seen.size(), 2u);
  // The first call comes with the announced 3,000,000 bytes and no body yet, so a check can refuse
  // before anything is received.
  EXPECT_EQ(seen.front().length, large.size());
  EXPECT_EQ(seen.front().bytes, 0u);
  EXPECT_EQ(seen.back().bytes, large.size());

  // The transfer stops short of the whole body; a file is judged once.
  for (const std::string& url : {server.Url("/large"), folder.Write("large", large)}) {
    seen.clear();
    // The limit of 1 MiB is passed in the middle of the body. Over http the check stops the
    // transfer there, while a local file is shown to it whole, in one call.
    const WebRequest refused = fetch(url, 1 << 20, seen);
    EXPECT_EQ(refused.Error(), "too long") << url;
    EXPECT_EQ(refused.Body().View(), "") << url;
    EXPECT_TRUE(url.starts_with("http") ? seen.back().bytes < large.size() : seen.size() == 1)
        << url;
  }

  // A chunked body has no length but its bytes so far, the last piece's included.
  for (const std::size_t last : {0, 1, 1 << 16}) {
    // The first 16 pieces come to exactly 1 MiB, which is not above the limit, so a last piece of
    // a single byte is enough to be refused.
    WebRequest request = WebRequest::Get(server.Url(fmt::format("/pieces/{}", last)));
    request.SetBodyCheck([](std::uint64_t length, std::string_view) {
      return length > 1 << 20 ? std::string("too long") : std::string();
    });
    EXPECT_EQ(Finish(std::move(request)).Error(), last == 0 ? "" : "too long") << last;
  }

  // What a check raises fails the request, whether the length or the bytes are judged.
  for (const bool whileHeadersArrive : {true, false}) {
    WebRequest request = WebRequest::Get(server.Url("/large"));
    request.SetBodyCheck([whileHeadersArrive](std::uint64_t, std::string_view bytes) {
      // In the first round this raises on the call that has no bytes yet, in the second only once
      // some have come.
      if (whileHeadersArrive || !bytes.empty()) Raise(ErrorKind::Format, "cannot judge");
      return std::string();
    });
    EXPECT_EQ(Finish(std::move(request)).Error(), "cannot judge") << whileHeadersArrive;
  }
}

// A head of exactly `size` bytes, blank line included, whose response ends with it.
std::string Head(std::size_t size, std::string_view statusAndHeaders = "200 OK") {
  std::string head = fmt::format("HTTP/1.1 {}\r\nContent-Length: 0\r\n", statusAndHeaders);
  // Lines of 7 bytes and more, and none longer than libcurl takes.
  for (std::size_t rest = size - head.size() - 2; rest > 0;) {
    // "X-F: " and the line end take 7 bytes, so a shorter rest could not be filled. A rest above
    // 60,000 gives up only 50,000 and so leaves more than 10,000: 70,000 becomes 50,000 and
    // 20,000.
    const std::size_t line = rest > 60'000 ? 50'000 : rest;
    head += fmt::format("X-F: {}\r\n", std::string(line - 7, 'f'));
    rest -= line;
  }
  return head + "\r\n";
}

TEST_F(WebRequestTest, TheHeaderAndTrailerLinesOfARequestAreBounded) {
  // A line is 1,007 bytes, far below the limit on one line, so only the sum of many can end the
  // request.
  const std::string line = "X-T: " + std::string(1000, 't') + "\r\n";
  const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n";
  const std::string bound = fmt::format("more than {} bytes", WebRequest::MaxHeaderBytes);
  const std::uint64_t most = WebRequest::MaxHeaderBytes;
  // Each path has its answer and a part of the error it must give, or an empty text where it must
  // succeed. "/half" passes alone, but after the redirect from "/moved" the two heads add up to
  // one byte more than the bound when that is even. "/whole" and "/over" lie on either side of the
  // same edge.
  const std::map<std::string, std::pair<Answer, std::string>> answers = {
      {"/headers", {{"HTTP/1.1 200 OK\r\n", false, line}, bound}},
      {"/trailers", {{chunked + "0\r\n", false, line}, bound}},
      // Trailers that look like the status lines of new responses, with a colon that libcurl asks
      // of a trailer.
      {"/statuses", {{chunked + "0\r\n", false, "HTTP/1.1 200 OK: x\r\n" + line}, bound}},
      // A redirect's lines count with those of the response that it leads to.
      {"/moved", {{Head(most / 2, "302 Found\r\nLocation: /half")}, bound}},
      {"/half", {{Head(most / 2 + 1)}, ""}},
      {"/whole", {{Head(most)}, ""}},
      {"/over", {{Head(most + 1)}, bound}},
      // libcurl's own bound on the length of a line ends these.
      {"/line", {{"HTTP/1.1 200 OK\r\nX-H: ", false, std::string(1 << 16, 'h')}, "Out of memory"}},
      {"/trailer", {{chunked + "0\r\nX-T: ", false, std::string(1 << 16, 't')}, "Out of memory"}},
  };
  // The map is captured by reference and declared first, so it outlives the server. A path that is
  // not in it would make at() throw.
  ScriptedServer endless(
      [&](const ScriptedServer::Request& request) { return answers.at(request.path).first; });
  for (const auto& [path, answer] : answers) {
    const long peak = PeakKibibytes();
    for (const bool isPost : {false, true}) {
      const std::string url = endless.Url(path);
      const WebRequest request =
          Finish(isPost ? WebRequest::Post(url, "body") : WebRequest::Get(url));
      if (answer.second.empty()) {
        EXPECT_EQ(request.Error(), "") << path;
      } else {
        EXPECT_THAT(request.Error(), HasSubstr(answer.second)) << path;
      }
    }
    // The peak never falls, so it is taken anew before each path. Growth must stay below 16 MiB,
    // which shows that endless lines are not gathered in memory.
    EXPECT_LT(PeakKibibytes() - peak, 16 << 10) << path;
  }
}

}  // namespace
}  // namespace Testing

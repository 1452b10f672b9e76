// The HTTP layer against the local game server: what goes on the wire, what comes back, and what is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "Platform/Http/HttpClient.h"
#include "Platform/Log.h"
#include "Platform/Storage/TempFolder.h"
#include "RawHttpCapture.h"
#include "TestAuthority.h"
#include "tools/gameserver/LocalGameServer.h"

namespace {

using Platform::Http::HttpClient;
using Platform::Http::HttpRequest;
using Platform::Http::HttpResponse;
using GameServerTool::Fault;
using GameServerTool::LocalGameServer;

// Talks to a real server over the loopback connection. Completions run from Poll on the test's own
// thread, so a test that sends must keep polling, through PollUntil or Exchange or by itself, or
// its answer never arrives.
class HttpClientTest : public ::testing::Test {
 protected:
  // A failed assertion in SetUp skips the test body, so no test runs without its server.
  void SetUp() override { ASSERT_TRUE(server.Start(&error)) << error; }

  // Polls as a frame loop would until `done`, at most `seconds` of real time; answers the polls made.
  int PollUntil(const std::function<bool()>& done, double seconds = 10) {
    // The steady clock keeps the limit right when the system time is changed during a test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int polls = 0;
    // The condition is tested before polling, so one that already holds makes no poll. Running out
    // of time is not reported, so the caller has to check its condition again.
    while (!done() && std::chrono::steady_clock::now() < end) {
      client.Poll();
      ++polls;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return polls;
  }

  // Sends and waits for the one answer.
  HttpResponse Exchange(HttpRequest request, double seconds = 10) {
    std::optional<HttpResponse> answer;
    client.Send(std::move(request), [&](HttpResponse response) { answer = std::move(response); });
    PollUntil([&] { return answer.has_value(); }, seconds);
    // Status -1 means that the callback never ran. It differs from 0, which the client itself uses
    // for a request that got no response.
    return answer.value_or(HttpResponse{-1, "no completion", {}, {}});
  }

  HttpRequest Request(std::string method, std::string path) {
    HttpRequest request;
    request.method = std::move(method);
    // The path is appended as it stands, without any escaping, which the test of exact paths
    // relies on.
    request.url = server.BaseUrl() + path;
    return request;
  }

  std::string error;
  LocalGameServer server;
  HttpClient client;
  Platform::CaptureSink log;
};

TEST_F(HttpClientTest, MethodsHeadersAndBodiesGoOutAsGiven) {
  struct Case {
    const char* method;
    const char* body;
  };
  // The PUT body holds a character of two bytes in UTF-8, to show that bodies travel byte for
  // byte. The path is unknown to the server, so a 404 proves that the request arrived and was
  // answered.
  for (const Case& c : {Case{"GET", ""}, Case{"POST", "{\"a\":1}"}, Case{"PUT", "raw \xC3\xA9 text"}, Case{"DELETE", ""}}) {
    // Drops the requests of the previous case, so exactly one is expected each time.
    server.ClearRequests();
    HttpRequest request = Request(c.method, "/nowhere/pkg/x");
    request.body = c.body;
    request.headers = {{"X-First", "one"}};
    const HttpResponse response = Exchange(request);
    EXPECT_EQ(response.status, 404) << c.method;
    const auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u) << c.method;
    EXPECT_EQ(sent[0].method, c.method);
    EXPECT_EQ(sent[0].target, "/nowhere/pkg/x");
    EXPECT_EQ(sent[0].body, c.body);
    EXPECT_EQ(sent[0].Header("X-First"), "one");
    // Only what the caller gave: no form content type, no 100-continue wait.
    EXPECT_FALSE(sent[0].Header("Content-Type").has_value()) << c.method;
    EXPECT_FALSE(sent[0].Header("Expect").has_value()) << c.method;
  }
}

TEST_F(HttpClientTest, AnEmptyHeaderIsSentNotDropped) {
  // The raw head is needed because the exact bytes matter: X-Empty must end right after its colon,
  // and Bearer must keep its trailing space.
  TestSupport::RawHttpCapture capture;
  HttpRequest request;
  request.url = capture.BaseUrl() + "/x";
  request.headers = {{"X-Empty", ""}, {"Authorization", "Bearer "}};
  EXPECT_EQ(Exchange(request).status, 200);
  ASSERT_EQ(capture.Heads().size(), 1u);
  EXPECT_NE(capture.Heads()[0].find("\r\nX-Empty:\r\n"), std::string::npos) << capture.Heads()[0];
  EXPECT_NE(capture.Heads()[0].find("\r\nAuthorization: Bearer \r\n"), std::string::npos) << capture.Heads()[0];
}

TEST_F(HttpClientTest, AnswersStatusHeadersCaseInsensitivelyAndBodyOnALaterPoll) {
  server.AddFault(Fault().Answer(418).Body("teapot body").Header("X-Mixed-Case", "value"));
  std::optional<HttpResponse> answer;
  int calls = 0;
  client.Send(Request("GET", "/anything"), [&](HttpResponse response) {
    answer = std::move(response);
    ++calls;
  });
  EXPECT_EQ(calls, 0) << "never inside Send";
  PollUntil([&] { return answer.has_value(); });
  // Polls on after the answer, since a completion delivered twice would show up just on a later
  // poll.
  for (int i = 0; i < 5; ++i) client.Poll();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(answer->status, 418);
  EXPECT_FALSE(answer->Succeeded());
  // An error status fills the error with the status line even though a response arrived, so a
  // filled error alone does not mean a transport failure. Status 0 does.
  EXPECT_EQ(answer->error, "HTTP/1.1 418 I'm a teapot");
  EXPECT_EQ(answer->body, "teapot body");
  ASSERT_NE(answer->FindHeader("x-mixed-CASE"), nullptr);
  EXPECT_EQ(*answer->FindHeader("x-mixed-CASE"), "value");
  EXPECT_EQ(answer->FindHeader("X-Absent"), nullptr);
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, ARedirectIsAnsweredNotFollowed) {
  server.AddFault(Fault().On("", "/from").Answer(302).Header("Location", "/to"));
  const HttpResponse response = Exchange(Request("GET", "/from"));
  EXPECT_EQ(response.status, 302);
  // A 302 counts as success here. It is for the caller to read Location, and the server sees no
  // second request.
  EXPECT_TRUE(response.Succeeded());
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/from");
}

TEST_F(HttpClientTest, PathsAreSentExactlyAsGiven) {
  // A client that tidied addresses would resolve the dot segments, for example b%2Fc/../d to d, or
  // decode the escapes. The server must see the text unchanged, query included.
  Exchange(Request("GET", "/a/%2E%2E/./b%2Fc/../d?x=%26y"));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/a/%2E%2E/./b%2Fc/../d?x=%26y");
}

TEST_F(HttpClientTest, NoResponseIsStatusZeroWithTheTransportsReason) {
  // A time-out, a dropped connection, a server that is gone, a body over the cap.
  server.AddFault(Fault().On("", "/slow").Delay(3000));
  HttpRequest slow = Request("GET", "/slow");
  // The limit of one second lies well below the server's delay of three. An answer in less than
  // 2.9 seconds must therefore come from the client's own time-out.
  slow.timeoutSeconds = 1;
  const auto started = std::chrono::steady_clock::now();
  HttpResponse response = Exchange(slow);
  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2900));

  server.AddFault(Fault().On("", "/drop").Drop());
  response = Exchange(Request("GET", "/drop"));
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());

  // One byte over the limit is enough. The server did answer 200, yet the client reports status 0
  // and hands over no part of the body.
  server.AddFault(Fault().On("", "/large").Answer(200).Body(std::string(HttpClient::MAX_BODY_BYTES + 1, 'x')));
  response = Exchange(Request("GET", "/large"));
  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.error.find("response body over"), std::string::npos) << response.error;
  EXPECT_TRUE(response.body.empty());

  // The address is read while the server still runs, so the next request goes to a port where
  // nothing listens any more.
  const std::string url = server.BaseUrl();
  server.Stop();
  HttpRequest gone;
  gone.url = url + "/nobody";
  response = Exchange(gone);
  EXPECT_EQ(response.status, 0);
  // The missing first letter lets the check match both Connect and connect.
  EXPECT_NE(response.error.find("onnect"), std::string::npos) << response.error;
}

TEST_F(HttpClientTest, RefusedRequestsSendNothingAndAnswerStatusZeroLater) {
  struct Case {
    const char* what;
    HttpRequest request;
    const char* reason;
  };
  HttpRequest injected = Request("GET", "/x");
  // The line break would end the Authorization header on the wire and turn the rest into a header
  // of its own.
  injected.headers = {{"Authorization", "Bearer a\r\nX-Injected: 1"}};
  HttpRequest nul = Request("GET", "/x");
  // The length of 3 is given because a string built from the bare literal would stop at the NUL
  // and hold just the a.
  nul.headers = {{"X-Token", std::string("a\0b", 3)}};
  HttpRequest badName = Request("GET", "/x");
  badName.headers = {{"X Bad", "1"}};
  HttpRequest plainElsewhere;
  plainElsewhere.url = "http://0.0.0.0:1/x";  // not loopback: plain http may not go there
  HttpRequest invalidHost;
  // The .invalid domain is reserved and never resolves, so this case does not depend on any real
  // host.
  invalidHost.url = "https://gameserver.tolpa.invalid/x";
  HttpRequest ftp;
  ftp.url = "ftp://127.0.0.1/x";
  HttpRequest patch = Request("PATCH", "/x");
  const Case cases[] = {
      {"CR LF in a value", injected, "control character"}, {"NUL in a value", nul, "control character"},
      {"space in a name", badName, "not a valid token"},    {"plain http off loopback", plainElsewhere, "only https"},
      {".invalid host", invalidHost, "Could not resolve host"}, {"other scheme", ftp, "not allowed"},
      {"other method", patch, "not supported"},
  };
  for (const Case& c : cases) {
    log.Clear();
    std::optional<HttpResponse> answer;
    client.Send(c.request, [&](HttpResponse response) { answer = std::move(response); });
    EXPECT_FALSE(answer.has_value()) << c.what;
    // One poll has to be enough, as a refused request waits for no network. That holds for the
    // unresolvable host too.
    client.Poll();
    ASSERT_TRUE(answer.has_value()) << c.what;
    EXPECT_EQ(answer->status, 0) << c.what;
    EXPECT_NE(answer->error.find(c.reason), std::string::npos) << c.what << ": " << answer->error;
    EXPECT_TRUE(log.Has(Platform::LogKind::Error, "refused")) << c.what;
    EXPECT_FALSE(log.Has(Platform::LogKind::Error, "X-Injected")) << "header values are not logged";
  }
  // Four of the refused requests were addressed to this very server, so an empty list shows that
  // they were stopped before sending.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, LoopbackHosts) {
  // The whole 127 block counts, the name ignores case, and an IPv6 address needs its brackets as
  // in a URL. That is why the bare ::1 is refused below, as is localhost.example, which merely
  // starts with the right name.
  for (const char* host : {"127.0.0.1", "127.255.0.9", "localhost", "LocalHost", "[::1]"}) {
    EXPECT_TRUE(HttpClient::IsLoopbackHost(host)) << host;
  }
  for (const char* host : {"0.0.0.0", "128.0.0.1", "10.0.0.1", "example.com", "localhost.example", "[::2]", "::1", ""}) {
    EXPECT_FALSE(HttpClient::IsLoopbackHost(host)) << host;
  }
}

TEST_F(HttpClientTest, FiftyRequestsInFlightAreEachAnsweredOnce) {
  // The delay of 100 ms keeps the requests open together, and Times lets the one scripted answer
  // serve all fifty.
  server.AddFault(Fault().Delay(100).Answer(200).Body("ok").Times(50));
  std::vector<int> answers(50, 0);
  for (int i = 0; i < 50; ++i) {
    client.Send(Request("GET", "/n/" + std::to_string(i)), [&answers, i](HttpResponse response) {
      // The index is captured by value, so each completion counts in its own slot. A lost answer
      // leaves a 0 there and a repeated one a 2.
      if (response.status == 200) ++answers[static_cast<std::size_t>(i)];
    });
  }
  // A request counts as in flight from Send on, before any poll.
  EXPECT_EQ(client.InFlight(), 50u);
  PollUntil([&] { return client.InFlight() == 0; });
  for (int i = 0; i < 20; ++i) client.Poll();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(answers[static_cast<std::size_t>(i)], 1) << i;
  EXPECT_EQ(server.Requests().size(), 50u);
}

TEST_F(HttpClientTest, TraceRedactsCredentialsAndNeverWritesBodies) {
  client.SetTrace(true);
  // Five secrets are placed in a response body, a response header, a request body and two request
  // headers, so each way into the trace is covered.
  server.AddFault(Fault().Answer(200).Body("{\"accessToken\":\"body-secret\"}").Header("X-New-Access-Token", "header-secret"));
  HttpRequest request = Request("POST", "/auth/pkg/login");
  request.body = "{\"userId\":\"login-secret\"}";
  request.headers = {{"Authorization", "Bearer bearer-secret"}, {"X-Refresh-Token", "refresh-secret"}, {"X-Shown", "visible"}};
  Exchange(request);
  // Shows that the trace is on and does write headers. Without this line, finding no secrets below
  // would prove nothing.
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "X-Shown: visible"));
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Authorization: <redacted>"));
  for (const char* secret : {"body-secret", "header-secret", "login-secret", "bearer-secret", "refresh-secret"}) {
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
  }
}

// Reuses the client, log and helpers, but its empty SetUp leaves the plain server stopped, since
// each case starts a server with its own certificate. The Request helper is therefore not used
// here; addresses come from that server.
class HttpTlsTest : public HttpClientTest {
 protected:
  void SetUp() override {}
  StorageTests::TempFolder folder;
};

TEST_F(HttpTlsTest, PeerAndHostAreVerifiedAgainstTheGivenAuthority) {
  const auto good = TestSupport::MakeTestCertificates(folder.Path(), "good", {"127.0.0.1", "localhost"});
  const auto other = TestSupport::MakeTestCertificates(folder.Path(), "other", {"127.0.0.1"});
  // Valid for another name alone, while the client connects to 127.0.0.1.
  const auto wrongHost = TestSupport::MakeTestCertificates(folder.Path(), "wrong", {"elsewhere.test"});
  // An empty key path marks certificates that could not be made, and the cases below would then
  // fail for the wrong reason.
  ASSERT_FALSE(good.key.empty());
  ASSERT_FALSE(wrongHost.key.empty());
  struct Case {
    const char* what;
    TestSupport::TestCertificates served;
    std::filesystem::path trusted;
    bool succeeds;
    const char* reason;
  };
  // Each failing case has a single cause. The wrong host is served with its own authority trusted,
  // so just the name can be at fault, and the third case names no authority file, so the system's
  // own do not know the test authority.
  const Case cases[] = {
      {"trusted authority", good, good.authority, true, ""},
      {"untrusted authority", good, other.authority, false, "certificate"},
      {"system authorities only", good, {}, false, "certificate"},
      {"wrong host name", wrongHost, wrongHost.authority, false, "127.0.0.1"},
  };
  for (const Case& c : cases) {
    GameServerTool::ServerOptions options;
    options.certFile = c.served.certificate.string();
    options.keyFile = c.served.key.string();
    LocalGameServer tls(options);
    ASSERT_TRUE(tls.Start(&error)) << error;
    HttpRequest request;
    request.url = tls.BaseUrl() + "/data/pkg/user-profile/deviceId/none";
    request.caBundleFile = c.trusted.string();
    const HttpResponse response = Exchange(request);
    if (c.succeeds) {
      // A 404 counts as success here: the handshake passed and the server looked for a profile
      // that does not exist.
      EXPECT_EQ(response.status, 404) << c.what << ": " << response.error;
    } else {
      EXPECT_EQ(response.status, 0) << c.what;
      EXPECT_NE(response.error.find(c.reason), std::string::npos) << c.what << ": " << response.error;
      // Verification fails before the request is written, so no header or path reaches a server
      // that could not prove who it is.
      EXPECT_TRUE(tls.Requests().empty()) << c.what;
    }
  }
}

}  // namespace

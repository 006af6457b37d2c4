#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "FramePump.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/services/Log.h"
#include "support/engine/FakeHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using enginenet_test::runFramesUntil;
using enginenet_test::waitUntil;
using test_support::FakeHttpServer;

struct Outcome {
    bool called = false;
    bool onMainThread = false;
    bool inFrame = false;
    bool succeeded = false;
    long status = -1;
    std::string body;
    std::string error;
    std::string tag;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::MainThreadQueue::getInstance().clear();
        HttpClient::getInstance()->setConnectTimeout(1);
        HttpClient::getInstance()->setTotalTimeout(1);
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        engine::MainThreadQueue::getInstance().clear();
        engine::setLogSink(nullptr);
    }

    HttpRequest request(const std::string& url, Outcome& outcome) {
        HttpRequest request;
        request.setUrl(url);
        request.setTag("probe");
        const std::thread::id mainThread = std::this_thread::get_id();
        request.setResponseCallback([&outcome, mainThread](HttpClient*, HttpResponse* response) {
            outcome.called = true;
            outcome.onMainThread = std::this_thread::get_id() == mainThread;
            outcome.inFrame = engine::Director::getInstance()->isInFrame();
            outcome.succeeded = response->isSucceed();
            outcome.status = response->getResponseCode();
            outcome.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            outcome.error = response->getErrorBuffer();
            outcome.tag = response->getTag();
        });
        return request;
    }

    Outcome sendAndWait(const std::string& url) {
        Outcome outcome;
        HttpClient::getInstance()->send(request(url, outcome));
        runFramesUntil([&] { return outcome.called; });
        return outcome;
    }
};

TEST_F(HttpClientTest, PostsTheBodyAsSentAndCompletesInAFrameOnTheMainThread) {
    FakeHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setResponse("/login", {200, "{\"ret\":0}"});
    std::vector<std::string> logLines;
    engine::setLogSink([&logLines](const std::string& line) { logLines.push_back(line); });

    Outcome outcome;
    HttpRequest post = request(server.url("/login?from=test"), outcome);
    const std::string body = "openid=someone&password=hunter2&flag=1";
    post.setRequestType(HttpRequest::Type::POST);
    post.setRequestData(body.data(), body.size());
    post.setHeaders({"X-Probe: yes"});
    HttpClient::getInstance()->send(post);

    // The worker finishes and queues the completion, which waits for the next frame.
    ASSERT_TRUE(waitUntil([] { return engine::MainThreadQueue::getInstance().pending() > 0; }));
    EXPECT_FALSE(outcome.called);
    engine::Director::getInstance()->mainLoop(1 / 60.f);
    ASSERT_TRUE(outcome.called);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_TRUE(outcome.inFrame);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.body, "{\"ret\":0}");
    EXPECT_EQ(outcome.tag, "probe");

    const std::vector<FakeHttpServer::Request> received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/login?from=test");
    EXPECT_EQ(received[0].body, body);
    EXPECT_NE(std::find(received[0].headers.begin(), received[0].headers.end(), "X-Probe: yes"),
              received[0].headers.end());

    // Only the path and the status reach the log; never the body, the query or the reply.
    ASSERT_FALSE(logLines.empty());
    bool pathLogged = false;
    for (const std::string& line : logLines) {
        pathLogged = pathLogged || (line.find("/login") != std::string::npos && line.find("200") != std::string::npos);
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("from=test"), std::string::npos) << line;
        EXPECT_EQ(line.find("ret"), std::string::npos) << line;
    }
    EXPECT_TRUE(pathLogged);
}

TEST_F(HttpClientTest, EndsInFailureWhenNoProperReplyComes) {
    FakeHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setResponse("/stall", {200, "", FakeHttpServer::Behaviour::Stall});
    server.setResponse("/close", {200, "", FakeHttpServer::Behaviour::Close});
    server.setResponse("/broken", {500, "oops"});
    const struct {
        const char* name;
        std::string url;
        long status;
    } cases[] = {
        {"refused port", "http://127.0.0.1:" + std::to_string(FakeHttpServer::refusedPort()) + "/", 0},
        {"stalled server", server.url("/stall"), 0},
        {"closed unanswered", server.url("/close"), 0},
        {"server error", server.url("/broken"), 500},
        {"unknown path", server.url("/missing"), 404},
        {"not http", "file:///etc/hostname", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = sendAndWait(c.url);
        ASSERT_TRUE(outcome.called);
        EXPECT_TRUE(outcome.onMainThread);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_FALSE(outcome.error.empty());
    }
}

TEST_F(HttpClientTest, RunsRequestsInTheOrderSent) {
    FakeHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setResponse("/a", {200, "first"});
    server.setResponse("/b", {200, "second"});
    std::vector<std::string> bodies;
    for (const char* path : {"/a", "/b", "/a"}) {
        HttpRequest request;
        request.setUrl(server.url(path));
        request.setResponseCallback([&bodies](HttpClient*, HttpResponse* response) {
            bodies.emplace_back(response->getResponseData().begin(), response->getResponseData().end());
        });
        HttpClient::getInstance()->send(request);
    }
    ASSERT_TRUE(runFramesUntil([&] { return bodies.size() == 3; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second", "first"}));
}

// Stands for a screen that waits for a reply.
class Waiter : public engine::Ref {
public:
    explicit Waiter(bool& destroyed) : destroyed_(destroyed) {}
    ~Waiter() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

// Sends a GET whose completion targets a Waiter that nothing else holds any more.
void sendForAGoneWaiter(const std::string& url, bool& destroyed, HttpRequest::Callback callback) {
    auto* waiter = new Waiter(destroyed);
    HttpRequest request;
    request.setUrl(url);
    request.setResponseCallback(waiter, std::move(callback));
    HttpClient::getInstance()->send(request);
    request = HttpRequest();
    waiter->release();
}

TEST_F(HttpClientTest, KeepsTheTargetAliveUntilTheCompletionRan) {
    FakeHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setResponse("/login", {200, "ok"});
    bool destroyed = false;
    bool called = false;
    sendForAGoneWaiter(server.url("/login"), destroyed, [&](HttpClient*, HttpResponse*) { called = !destroyed; });

    ASSERT_TRUE(runFramesUntil([&] { return called; }));
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpClientTest, DropsTheCompletionOfADestroyedClient) {
    FakeHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setResponse("/late", {200, "late"});
    bool destroyed = false;
    bool called = false;
    sendForAGoneWaiter(server.url("/late"), destroyed, [&called](HttpClient*, HttpResponse*) { called = true; });
    ASSERT_TRUE(waitUntil([] { return engine::MainThreadQueue::getInstance().pending() > 0; }));

    HttpClient::destroyInstance();
    engine::Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpClientTest, DestroyingAbortsATransferInFlight) {
    FakeHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setResponse("/stall", {200, "", FakeHttpServer::Behaviour::Stall});
    HttpClient::getInstance()->setTotalTimeout(0);  // only the shutdown can end this one
    bool called = false;
    HttpRequest request;
    request.setUrl(server.url("/stall"));
    request.setResponseCallback([&called](HttpClient*, HttpResponse*) { called = true; });
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(waitUntil([&] { return !server.requests().empty(); }));

    HttpClient::destroyInstance();  // returns only once the worker has been joined
    engine::Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_FALSE(called);
}

// A host on the virtual clock waits for transfers before each frame: each one counts from send()
// until its completion is queued for the main thread, and one cut short by the client's end
// counts no more.
TEST_F(HttpClientTest, ATransferIsBackgroundWorkUntilItsCompletionIsQueued) {
    engine::BackgroundWork& work = engine::BackgroundWork::getInstance();
    ASSERT_EQ(work.inFlight(), 0u);
    FakeHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setResponse("/a", {200, "first"});
    server.setResponse("/stall", {200, "", FakeHttpServer::Behaviour::Stall});
    Outcome stalled, queued, answered;
    HttpClient::getInstance()->setTotalTimeout(0);
    HttpClient::getInstance()->send(request(server.url("/stall"), stalled));
    HttpClient::getInstance()->send(request(server.url("/a"), queued));
    ASSERT_TRUE(waitUntil([&] { return !server.requests().empty(); }));
    EXPECT_EQ(work.inFlight(), 2u);
    EXPECT_FALSE(work.waitIdle(std::chrono::milliseconds(0)));
    HttpClient::destroyInstance();
    EXPECT_EQ(work.inFlight(), 0u);
    engine::MainThreadQueue::getInstance().clear();

    HttpClient::getInstance()->send(request(server.url("/a"), answered));
    ASSERT_TRUE(work.waitIdle(std::chrono::seconds(30)));
    EXPECT_FALSE(answered.called) << "the completion waits for a frame";
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pending(), 1u);
}

}  // namespace

// The component JSON POST: one component per node, the one-shot shared callback, and a
// destroyed component that sends nothing.
#include "net/http/HttpClientComponent.h"

#include <gtest/gtest.h>

#include "net/HttpTestSupport.h"
#include "platform/engine/Node.h"

namespace stalwyn::test {
namespace {

// The callback slot is static on HttpClientComponent, so the fixture fills it through Install and
// gathers what arrives in replies. A reply uses the slot up, so a test that expects several
// replies installs before each one.
class HttpClientComponentTest : public HttpUtilTest {
protected:
    void Install() {
        HttpClientComponent::responeCallback = [this](const std::string& r) {
            replies.push_back(r);
        };
    }
    // Steps the engine until the operation reports done. The fatal assertion leaves only Run, so
    // the checks after it in the calling test still execute.
    void Run(const std::shared_ptr<engine::AsyncOperation>& op) {
        ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    }
    std::vector<std::string> replies;
};

TEST_F(HttpClientComponentTest, CreateFindsOrAddsTheNodesComponent) {
    auto node = engine::Node::Create("http");
    auto first = HttpClientComponent::CreateHttpComponent(node);
    ASSERT_TRUE(first);
    // The second call must hand back the first component. The count of one below rules out an
    // extra component on the node.
    EXPECT_EQ(HttpClientComponent::CreateHttpComponent(node), first);
    EXPECT_EQ(node->GetComponents<HttpClientComponent>().size(), 1u);
    EXPECT_FALSE(HttpClientComponent::CreateHttpComponent(nullptr));
    // The call with a null node gives an empty result and leaves the static pointer on the earlier
    // component.
    EXPECT_EQ(HttpClientComponent::m_httpClientComponent, first);
}

TEST_F(HttpClientComponentTest, EveryOutcomeTakesTheCallback) {
    auto c = HttpClientComponent::CreateHttpComponent(engine::Node::Create("http"));
    struct Case {
        std::string url, reply;
    };
    // A success delivers the server's body, an error status the fixed text "Response failed" in
    // place of the body, and a refused connection "Connection failed".
    for (const auto& k :
         {Case{http.Url("/ok"), "{\"code\":0}"}, Case{http.Url("/oops"), "Response failed"},
          Case{LocalHttpServer::RefusedUrl(), "Connection failed"}}) {
        SCOPED_TRACE(k.url);
        replies.clear();
        Install();
        Run(c->HttpComponentPostRequestAsync(k.url, "{}"));
        EXPECT_EQ(replies, std::vector<std::string>{k.reply});
        EXPECT_FALSE(HttpClientComponent::responeCallback);
    }
    EXPECT_TRUE(Logged("HttpClient", "response.IsSuccessStatusCode false"));
    EXPECT_TRUE(Logged("HttpClient", "http request Exception"));
}

TEST_F(HttpClientComponentTest, SecondReplyInFlightFindsNoCallback) {
    auto c = HttpClientComponent::CreateHttpComponent(engine::Node::Create("http"));
    Install();
    // Both requests start before either is stepped, so the slot is still full when they leave. The
    // reply handled first empties it and the other finds nothing; the check counts replies, so
    // their order does not matter.
    auto a = c->HttpPostRequestAsync(http.Url("/ok"), "{}");
    auto b = c->HttpPostRequestAsync(http.Url("/ok"), "{}");
    Run(a);
    Run(b);
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(HttpClientComponentTest, DestroyedComponentSendsNothing) {
    auto node = engine::Node::Create("http");
    auto c = HttpClientComponent::CreateHttpComponent(node);
    Install();
    // Destroying the node clears both statics, but c still owns the component object, so the call
    // below is made on a live C++ object.
    engine::Object::DestroyImmediate(node);
    EXPECT_FALSE(HttpClientComponent::m_httpClientComponent);
    EXPECT_FALSE(HttpClientComponent::responeCallback);
    // The callback goes back in so that an empty replies list below cannot be put down to an empty
    // slot.
    Install();
    auto op = c->HttpPostRequestAsync(http.Url("/ok"), "{}");
    EXPECT_TRUE(op->isDone());
    Settle(5);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(replies.empty());
}

}  // namespace
}  // namespace stalwyn::test

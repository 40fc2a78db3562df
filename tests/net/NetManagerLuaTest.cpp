// NetManager driven by real Lua chunks against a game-server stand-in: the script connects,
// sends, and receives its callbacks (plain functions or (table, function) pairs) through
// NetManager.Update.
#include <string>

#include "core/LuaScript.h"
#include "net/GameServer.h"
#include "net/NetManager.h"
#include "net/NetTestSupport.h"
#include "net/RegisterNetLua.h"

namespace stalwyn::test {
namespace {

// Every callback records "<table name>:<event>" so the table-first convention shows.
constexpr const char* kHandler = R"(
events = {}
handler = {name = "h"}
local function add(text) events[#events + 1] = text end
function handler.onConnect(self, c)
    add(self.name .. ":connected")
    client = c
    c:Send("hello")
end
function handler.onText(self, c, text)
    if text == "boom" then error("script failure on " .. text) end
    add(self.name .. ":text:" .. text .. (rawequal(c, client) and "" or ":another client"))
end
function handler.onProto(self, c, buffer)
    add(("%s:proto:%d:%s"):format(self.name, buffer:GetMessageId(), buffer:GetBuffer()))
end
function handler.onClose(self) add(self.name .. ":closed") end
function handler.onFail(self) add(self.name .. ":failed") end
NetManager.SetLuaOnReceiveCallBack(handler, handler.onText)
NetManager.SetLuaOnReceiveProtocolBuffCallBack(handler, handler.onProto)
)";

class NetManagerLuaTest : public NetTest {
protected:
    // Each test gets its own Lua state. Running kHandler there creates the events list and
    // installs both receive callbacks, so a test has to supply just the connect, close and fail
    // callbacks through Connect.
    void SetUp() override {
        NetTest::SetUp();
        lua_ = std::make_unique<LuaScript>(&RegisterNetLua);
        lua_->Run(kHandler);
    }
    // The manager is shut down while the Lua state its callbacks point into still exists, and the
    // state goes before the engine does. A test may have dropped lua_ itself; the reset then does
    // nothing.
    void TearDown() override {
        NetManager::OnDestroy();
        lua_.reset();
        NetTest::TearDown();
    }

    // The list is joined inside Lua and read back as a global, so this needs a live lua_. With no
    // events yet the result is an empty string.
    std::string Events() {
        lua_->Run("joined = table.concat(events, ',')");
        return lua_->Global<std::string>("joined");
    }
    /// Pumps NetManager.Update from the script until the events read `expected`.
    bool PumpUntil(const std::string& expected) {
        // The whole list has to equal the expected text. An event too many or in the wrong order
        // can never match again, and the wait then runs to its deadline and returns false.
        return WaitUntil([&] { return Events() == expected; },
                         [&] { lua_->Run("NetManager.Update()"); });
    }
    // Starts a connection on channel 1 with all three callbacks in pair form. The test still has
    // to call Accept on the server and pump Update before onConnect runs. The returned client is
    // kept in the global connecting, apart from the client that onConnect stores.
    void Connect(const GameServer& server) {
        lua_->Run("connecting = NetManager.ConnectToServer(1, '127.0.0.1', " +
                  std::to_string(server.port()) +
                  ", handler, handler.onConnect, handler, handler.onClose, handler, "
                  "handler.onFail)");
    }

    std::unique_ptr<LuaScript> lua_;
};

TEST_F(NetManagerLuaTest, AScriptConnectsSendsAndReceivesItsCallbacks) {
    GameServer server;
    Connect(server);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil("h:connected"));
    // onConnect sends this text from within the callback, so a client must already be able to send
    // while its connect event is being raised.
    EXPECT_EQ(server.Read(TextFrame("hello").size()), TextFrame("hello"));

    // Three frames and the end of the stream may reach the client together. It has to split them
    // by frame and deliver all of them before it reports the close. The last frame has no payload,
    // hence the event h:proto:8: with nothing after the colon.
    server.Write(Concat({TextFrame("hi"), ProtoFrame(7, {'a', 'b'}), ProtoFrame(8, {})}));
    server.Close();
    // A close by the server raises both the close and the fail callback, in this order.
    ASSERT_TRUE(PumpUntil("h:connected,h:text:hi,h:proto:7:ab,h:proto:8:,h:closed,h:failed"));
    lua_->Run(R"(
        same = rawequal(connecting, client)
        closed = NetManager.IsClosed(client) and client:IsClosed()
        local info = client:GetOfflineInfo()
        tag, offtype, reason = info.setTag, info.offtype, info.offReason
        cause = TCP.Client.serverDisconnectType
    )");
    // The object returned by ConnectToServer and the one passed to the callbacks must be the same
    // Lua value, or scripts could not compare clients or use them as table keys.
    EXPECT_TRUE(lua_->Global<bool>("same"));
    EXPECT_TRUE(lua_->Global<bool>("closed"));
    EXPECT_TRUE(lua_->Global<bool>("tag"));
    EXPECT_EQ(lua_->Global<int>("offtype"), lua_->Global<int>("cause"));
    EXPECT_EQ(lua_->Global<std::string>("reason"), "OnReadClose. Server disconnected actively.");
}

// Every delegate takes a plain function, called with the event's own values; the pair form stays
// a second form, and the two mix in one call.
TEST_F(NetManagerLuaTest, PlainFunctionsAreCallbacksToo) {
    // These functions replace the pairs that kHandler installed, so received messages now show up
    // with the prefix plain. The new local add appends to the same global events list.
    lua_->Run(R"(
        local function add(text) events[#events + 1] = text end
        NetManager.SetLuaOnReceiveCallBack(function(c, text) add("plain:text:" .. text) end)
        NetManager.SetLuaOnReceiveProtocolBuffCallBack(function(c, buffer)
            add("plain:proto:" .. buffer:GetMessageId())
        end)
        NetManager.SetLuaNetTimeOut(function(on) add("plain:timeout:" .. tostring(on)) end)
        NetManager.HttpRequestSuccessCallBack(function(result) add("plain:http:" .. result) end)
        assert(type(NetManager._httpRequestSuccess) == "function")
    )");
    GameServer server;
    // Four arguments after the port carry three callbacks: a function, a table with its function,
    // and a function again. The binding has to tell the forms apart by type, since the position of
    // the last callback depends on the form of those before it.
    lua_->Run("connecting = NetManager.ConnectToServer(1, '127.0.0.1', " +
              std::to_string(server.port()) +
              ", function(c) events[#events + 1] = 'plain:connected'; client = c end"
              ", handler, handler.onClose"
              ", function() events[#events + 1] = 'plain:failed' end)");
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil("plain:connected"));
    server.Write(Concat({TextFrame("hi"), ProtoFrame(7, {'a'})}));
    server.Close();
    ASSERT_TRUE(PumpUntil("plain:connected,plain:text:hi,plain:proto:7,h:closed,plain:failed"));
    lua_->Run("NetManager.bTimeOut = true; NetManager.bTimeOutTrigle = true; NetManager.Update()");
    // The notice passes false although bTimeOut was set to true just before.
    EXPECT_EQ(Events(), "plain:connected,plain:text:hi,plain:proto:7,h:closed,plain:failed,"
                        "plain:timeout:false");
    // A nil clears a plain callback; a nil table with a function keeps the pair form.
    lua_->Run(R"(
        NetManager.SetLuaNetTimeOut(nil)
        cleared = NetManager.luaNetTimeOut == nil
        NetManager.SetLuaNetTimeOut(nil, function(self, on) events[#events + 1] = "pair:" .. tostring(self) end)
        NetManager.bTimeOutTrigle = true
        NetManager.Update()
    )");
    EXPECT_TRUE(lua_->Global<bool>("cleared"));
    // The nil table reaches the function as its self, which gives pair:nil. The leading comma
    // shows that it was appended after the earlier events.
    EXPECT_NE(Events().find(",pair:nil"), std::string::npos) << Events();
}

TEST_F(NetManagerLuaTest, AScriptSendsAProtocolBodyItBuilt) {
    GameServer server;
    Connect(server);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil("h:connected"));
    // Takes the greeting sent by onConnect off the stream; otherwise the comparison below would
    // start with its bytes.
    ASSERT_TRUE(server.Read(TextFrame("hello").size()));
    lua_->Run(R"(
        local body = ProtocolBuffer.Create(16, 0)
        local P = ProtocolBufferStaticFunctions
        assert(P.WriteInt32(body, 258) and P.WriteProtocolString(body, "ok"))
        client:SendProto(5, body.Buffer:sub(body.ReadIndex + 1, body.WriteIndex))
        client:SendProto(6, nil)
        client:Send("end", false)
    )");
    // The body is 258 as four bytes, high byte first (1 * 256 + 2 gives 0, 0, 1, 2), then the
    // length 2 and the letters of ok. The script cuts it out with ReadIndex + 1 because Lua
    // strings count from 1, while the inclusive end already matches WriteIndex. Nothing stands
    // between the two frames, so the nil body for message 6 was not sent.
    const Bytes expected = Concat({ProtoFrame(5, {0, 0, 1, 2, 2, 'o', 'k'}), TextFrame("end")});
    EXPECT_EQ(server.Read(expected.size()), expected);
    EXPECT_TRUE(Logged("SendProto", " 发送的消息为空================= messageId {}6"));
}

TEST_F(NetManagerLuaTest, AScriptErrorInACallbackIsLoggedAndTheRestArriveLater) {
    GameServer server;
    Connect(server);
    ASSERT_TRUE(server.Accept());
    // onText raises its error for boom before it records anything, so that message leaves no event
    // and only after appears in the list.
    server.Write(Concat({TextFrame("boom"), TextFrame("after")}));
    ASSERT_TRUE(PumpUntil("h:connected,h:text:after"));
    // One log line must meet all three conditions: the tag, the script's own message and the
    // traceback. Other lines logged meanwhile do not matter.
    bool logged = false;
    for (const auto& line : logger_->Lines())
        logged |= line.tag == "TCP.Client" &&
                  line.message.find("script failure on boom") != std::string::npos &&
                  line.message.find("stack traceback:") != std::string::npos;
    EXPECT_TRUE(logged);
    lua_->Run("offtype = client:GetOfflineInfo().offtype");
    // The failed callback is also noted in the client's offline info, though the client goes on
    // delivering messages.
    EXPECT_EQ(lua_->Global<int>("offtype"), TCP::Client::exceptionType);
}

TEST_F(NetManagerLuaTest, ThePublicFieldsAreScriptProperties) {
    GameServer server;
    Connect(server);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil("h:connected"));
    lua_->Run(R"(
        NetManager.SetLuaNetTimeOut(handler, function(self, on) events[#events + 1] = "timeout:" .. tostring(on) end)
        NetManager.bTimeOutTrigle = true
        NetManager.Update()
        client.luaOnClose = function() events[#events + 1] = "replaced close" end
        client:Close()
        NetManager.Update()
        game = rawequal(client.parentCacheBuffer, NetManager.sendCatchGameBuffer)
        channel = client.NetNo
        pending = NetManager.bTimeOutTrigle
    )");
    // The close callback assigned on the client takes the place of handler.onClose. A close from
    // this side adds no h:failed, unlike a close by the server.
    EXPECT_EQ(Events(), "h:connected,timeout:false,replaced close");
    // The client was opened on channel 1, and its parent cache is the very object the manager
    // exposes as the game cache, not a copy.
    EXPECT_TRUE(lua_->Global<bool>("game"));
    EXPECT_EQ(lua_->Global<int>("channel"), 1);
    EXPECT_FALSE(lua_->Global<bool>("pending"));
    EXPECT_NE(lua_->Error("client.NetNo = 2").find("property 'TCP.Client.NetNo' is read-only"),
              std::string::npos);
    EXPECT_NE(lua_->Error("NetManager.sendCatchGameBuffer = nil")
                  .find("NetManager.sendCatchGameBuffer: a send cache cannot be nil"),
              std::string::npos);
}

TEST_F(NetManagerLuaTest, SlotsOutlivingTheirStateDoNothingAndAreSafeToDrop) {
    lua_->Run(R"(
        NetManager.SetLuaNetTimeOut(handler, function(self, on) events[#events + 1] = "timeout" end)
        NetManager.luaOnReceive = function(c, text) events[#events + 1] = text end
    )");
    // The state goes first, while the manager's slots still hold functions that were created in
    // it.
    lua_.reset();
    // The slots are statics: they are raised, replaced and destroyed after the state has gone.
    NetManager::state().timeOut->bTimeOutTrigle = true;
    NetManager::Update();
    // Called directly with a null client, since no connection exists; the slot must return quietly
    // without touching the closed state.
    NetManager::state().luaOnReceive(nullptr, "late");
    NetManager::SetLuaNetTimeOut(nullptr);
    NetManager::state().luaOnReceive = nullptr;
    lua_ = std::make_unique<LuaScript>(&RegisterNetLua);
    // The second state does not run kHandler, so a value found here could only be left over from
    // the first.
    lua_->Run("fresh = NetManager.luaOnReceive == nil");
    EXPECT_TRUE(lua_->Global<bool>("fresh"));
}

TEST_F(NetManagerLuaTest, WrongArgumentsAreScriptErrorsNamingTheFunction) {
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"NetManager.ConnectToServer(1, '127.0.0.1', 'port')",
         "bad argument #3 to 'NetManager.ConnectToServer' (number expected, got string)"},
        {"NetManager.ConnectToServer(1, '127.0.0.1', 1, 'f')",
         "bad argument #4 to 'NetManager.ConnectToServer' (function expected, got string)"},
        {"NetManager.SetLuaNetTimeOut({}, 'f')",
         "bad argument #2 to 'NetManager.SetLuaNetTimeOut' (function expected, got string)"},
        {"NetManager.SetLuaOnReceiveCallBack(handler, 'f')",
         "bad argument #2 to 'NetManager.SetLuaOnReceiveCallBack' (function expected, got "
         "string)"},
        {"NetManager.IsClosed(ProtocolBuffer.Create(1, 0))",
         "bad argument #1 to 'NetManager.IsClosed' (TCP.Client expected, got ProtocolBuffer)"},
        {"NetManager.RemoveClient('client')",
         "bad argument #1 to 'NetManager.RemoveClient' (TCP.Client expected, got string)"},
    };
    // Positions count from 1 as the script wrote them. When a table comes first its function is
    // the next argument, so the pair cases name #2, while a lone string in place of the first
    // callback is reported as #4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_NE(lua_->Error(c.call).find(c.message), std::string::npos);
    }
    // A nil client is accepted and counts as not closed; only a value of another type is an error.
    lua_->Run("unknown = NetManager.IsClosed(nil)");
    EXPECT_FALSE(lua_->Global<bool>("unknown"));
}

TEST_F(NetManagerLuaTest, AMethodCalledWithoutItsClientIsABadSelf) {
    GameServer server;
    Connect(server);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil("h:connected"));
    // With a dot in place of the colon the text itself lands in the place of self, so the message
    // speaks of self and gives no argument number.
    EXPECT_NE(lua_->Error("client.Send('text')")
                  .find("bad self to 'TCP.Client.Send' (TCP.Client expected, got string)"),
              std::string::npos);
    // In a colon call the client is not counted, so the string five is argument 1.
    EXPECT_NE(lua_->Error("client:SendProto('five', 'x')")
                  .find("bad argument #1 to 'TCP.Client.SendProto' (number expected, got string)"),
              std::string::npos);
}

}  // namespace
}  // namespace stalwyn::test

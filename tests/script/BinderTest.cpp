// The binder: classes, methods, properties, bases, references, copies, globals and casts.
#include <string>

#include "LuaTestSupport.h"

namespace {

using zeptest::RunLua;
using zeptest::ScriptTest;
namespace binder = ZEP::binder;

// A small value type, owned by Lua when scripts make it. Counts its live instances.
struct Point {
  // Each value or copy construction adds one and each destruction takes one away, so after a full
  // collection the count shows how many Points are still alive. SetUp sets it back to zero for
  // every test because the count is static.
  static int Alive;
  float x = 0.0f;
  float y = 0.0f;
  Point(float x_, float y_) : x(x_), y(y_) { ++Alive; }
  Point(const Point& o) : x(o.x), y(o.y) { ++Alive; }
  // Copy assignment leaves Alive unchanged because no Point is made or destroyed. SetPosition
  // relies on this, so the node's own Position stays the one counted Point.
  Point& operator=(const Point& o) = default;
  ~Point() { --Alive; }
  float Sum() const { return x + y; }
  void Scale(float f) {
    x *= f;
    y *= f;
  }
  // The argument is a const reference, so the binder must accept a Point userdata here. In the
  // first test p is (6, 20) when Dot is called, so Dot with (1, 1) gives 6 + 20 = 26.
  float Dot(const Point& o) const { return x * o.x + y * o.y; }
};
int Point::Alive = 0;

// Engine classes: owned by the test, only referred to from Lua.
class Listener {
 public:
  virtual ~Listener() = default;
  int Events = 0;
};

class Node {
 public:
  explicit Node(int tag = 0) : Tag(tag) {}
  // The destructor always writes through Destroyed. That points at the node's own Ignored flag
  // unless a test points it at a local bool to see when the node dies.
  virtual ~Node() { *Destroyed = true; }
  int GetTag() const { return Tag; }
  void SetTag(int tag) { Tag = tag; }
  // This is virtual so that a Picture reached through a Node pointer still answers "picture".
  virtual std::string Kind() const { return "node"; }
  Node* GetParent() const { return Parent; }
  void SetVisible(bool visible) { Visible = visible; }
  // This returns by const reference, yet the tests expect Lua to get a copy: changing that copy
  // must leave Position unchanged.
  const Point& GetPosition() const { return Position; }
  void SetPosition(const Point& p) { Position = p; }
  void AddChild(Node* child) {
    // A nil argument from Lua arrives here as nullptr and is skipped, which NullIsNil relies on.
    if (child != nullptr) child->Parent = this;
  }

  int Tag;
  bool Visible = true;
  Node* Parent = nullptr;
  // Every Node holds one Point, and Alive counts it. After SetUp resets the count, a Node made in
  // a test body adds 1.
  Point Position{1.0f, 2.0f};
  bool Ignored = false;
  bool* Destroyed = &Ignored;
};

class Picture : public Node {
 public:
  std::string Kind() const override { return "picture"; }
  void SetTexture(const std::string& name) { Texture = name; }
  std::string Texture;
};

// A derived class whose bound base is not its first base: its base pointer differs.
class Button : public Listener, public Node {};

// Each test gets a fresh state. SetUp registers Point, Node, Picture and Button, then extends Node
// once Picture is known.
class ScriptBinderTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Point::Alive = 0;
    // With Script ownership, Lua owns each Point a script builds and frees it on collection.
    // Normalize shows a method bound from a lambda that takes the object as its first parameter.
    binder::Class<Point>(L, "Point", binder::Ownership::Script)
        .Constructor<float, float>()
        .Method("Sum", &Point::Sum)
        .Method("Scale", &Point::Scale)
        .Method("Dot", &Point::Dot)
        .Method("Normalize", [](Point&) {})
        .Property("x", &Point::x)
        .Property("y", &Point::y);
    // Node has no constructor and no ownership argument. Scripts only refer to Nodes the test
    // owns, and calling SLB.Node() raises "SLB.Node has no constructor".
    binder::Class<Node>(L, "Node")
        .Method("GetTag", &Node::GetTag)
        .Method("SetTag", &Node::SetTag)
        .Method("Kind", &Node::Kind)
        .Method("GetParent", &Node::GetParent)
        .Method("SetVisible", &Node::SetVisible)
        .Method("GetPosition", &Node::GetPosition)
        .Method("SetPosition", &Node::SetPosition)
        .Method("AddChild", &Node::AddChild);
    // The factory stores each Picture it makes in Made, so a Picture built by a script stays with
    // the fixture even after Lua drops it. Base<Node> lets Node's methods work on it.
    binder::Class<Picture>(L, "Picture")
        .Base<Node>()
        .Factory([]() { return Made.emplace_back(std::make_unique<Picture>()).get(); })
        .Method("SetTexture", &Picture::SetTexture);
    // Node is Button's second base, so a Button pointer and its Node part differ. The
    // button:GetTag() == 9 check proves the binder adjusts the pointer.
    binder::Class<Button>(L, "Button").Base<Node>();
    // Registering Node again under the same name extends the class. ToPicture can only be added
    // after Picture is bound. A failed Cast gives null, which reaches Lua as nil.
    binder::Class<Node>(L, "Node").Method("ToPicture", [](Node* node) { return binder::Cast<Picture>(node); });
  }
  // Made is static, so clearing it here keeps one test's factory Pictures out of the next test.
  void TearDown() override {
    ScriptTest::TearDown();
    Made.clear();
  }

  // This is static because the factory lambda captures nothing, so static storage is all it can
  // reach.
  static std::vector<std::unique_ptr<Picture>> Made;
};
std::vector<std::unique_ptr<Picture>> ScriptBinderTest::Made;

TEST_F(ScriptBinderTest, ClassWithConstructorMethodAndProperty) {
  // After p.y = 10 and Scale(2), p is (6, 20). tostring of a bound object starts with its class
  // name, and an unknown field reads as nil.
  Run(R"(
    local p = SLB.Point(3, 4)
    assert(p.x == 3 and p.y == 4)
    assert(p:Sum() == 7)
    p.y = 10
    p:Scale(2)
    assert(p.x == 6 and p.y == 20, "method and property see the same object")
    assert(p:Dot(SLB.Point(1, 1)) == 26)
    p:Normalize()
    assert(tostring(p):find("^Point: "))
    assert(p.missing == nil)
  )");
}

TEST_F(ScriptBinderTest, ScriptValuesAreCopiesThatLuaFrees) {
  Node node;
  binder::SetGlobal(L, "node", &node);
  // Both GetPosition calls give separate copies, so writing 50 to one copy leaves node.Position.x
  // at 1.
  Run(R"(
    local p = node:GetPosition()
    p.x = 50
    assert(node:GetPosition().x == 1, "a returned value is a copy")
    node:SetPosition(SLB.Point(7, 8))
  )");
  // SetPosition copy-assigns the script's Point into the node; the script's Point itself stays
  // owned by Lua.
  EXPECT_FLOAT_EQ(node.Position.x, 7.0f);
  // The collection frees the two returned copies and the SLB.Point, so Alive is 1 for
  // node.Position alone.
  lua_gc(L, LUA_GCCOLLECT, 0);
  EXPECT_EQ(Point::Alive, 1) << "only the node's own point remains";

  // A finalizer called by hand destroys the copy once; the dead copy is then refused.
  EXPECT_EQ(RunLua(L, R"(
    local p = SLB.Point(1, 1)
    local gc = getmetatable(p).__gc
    gc(p); gc(p)
    p:Sum()
  )"), "test:5: calling 'Sum' on bad self (Point expected, got collected object)");
  // With the collector's own finalizer pass included, Alive back at 1 shows the hand-finalized
  // Point was destroyed exactly once. The "test:5" prefix comes from RunLua naming its chunk
  // "=test".
  lua_gc(L, LUA_GCCOLLECT, 0);
  EXPECT_EQ(Point::Alive, 1);
}

TEST_F(ScriptBinderTest, BaseMethodsApplyToDerivedObjects) {
  Picture picture;
  Button button;
  // The tag is set in C++ before the button is published, so the Lua read can only see 9 if it
  // finds the Node part inside the Button.
  button.Tag = 9;
  binder::SetGlobal(L, "picture", &picture);
  binder::SetGlobal(L, "button", &button);
  Run(R"(
    picture:SetTag(5)
    assert(picture:GetTag() == 5)
    assert(picture:Kind() == "picture", "virtual methods dispatch to the object's class")
    picture:SetTexture("images/a.png")
    assert(button:GetTag() == 9, "the base part is found inside the derived object")
    picture:AddChild(button)
    assert(button:GetParent() == picture)
  )");
  EXPECT_EQ(picture.Tag, 5);
  EXPECT_EQ(picture.Texture, "images/a.png");
  EXPECT_EQ(button.Parent, &picture);
  // SetTexture belongs only to Picture's class, so looking it up on a Button gives nil, and Lua's
  // own call error names it.
  EXPECT_EQ(RunLua(L, "button:SetTexture('x')"), "test:1: attempt to call method 'SetTexture' (a nil value)");
}

TEST_F(ScriptBinderTest, EngineObjectsSurviveCollectionAndKeepTheirIdentity) {
  bool destroyed = false;
  auto* node = new Node(3);
  node->Destroyed = &destroyed;
  // The same pointer is published twice; rawequal proves both globals hold one userdata.
  binder::SetGlobal(L, "a", node);
  binder::SetGlobal(L, "b", node);
  Run("assert(rawequal(a, b), 'one userdata per object')");
  Run("a = nil b = nil");
  // Two full collections run because a finalized userdata is only freed in the cycle after its
  // finalizer. The node must survive both.
  lua_gc(L, LUA_GCCOLLECT, 0);
  lua_gc(L, LUA_GCCOLLECT, 0);
  EXPECT_FALSE(destroyed) << "collecting a reference must not free the engine object";
  // Publishing the pointer again after its userdata was collected must give a working handle.
  binder::SetGlobal(L, "a", node);
  Run("assert(a:GetTag() == 3)");
  Run("a = nil");
  lua_gc(L, LUA_GCCOLLECT, 0);
  // Only this delete ends the node; its destructor sets destroyed through the redirected pointer.
  delete node;
  EXPECT_TRUE(destroyed);
}

TEST_F(ScriptBinderTest, NullIsNil) {
  Node node;
  binder::SetGlobal(L, "node", &node);
  // A null Node pointer is published as nil. GetParent returning null also gives nil, and nil
  // passed to AddChild reaches it as nullptr.
  binder::SetGlobal(L, "none", static_cast<Node*>(nullptr));
  Run("assert(node:GetParent() == nil) assert(none == nil) node:AddChild(nil)");
}

TEST_F(ScriptBinderTest, WrongArgumentsRaiseLuaErrors) {
  Node node;
  Picture picture;
  binder::SetGlobal(L, "node", &node);
  binder::SetGlobal(L, "picture", &picture);
  // A colon call counts arguments after self, so 'x' is argument #1. The dot call node.SetTag(5,
  // 1) makes 5 the receiver, and it is reported as #1.
  const struct {
    const char* code;
    const char* error;
  } cases[] = {
      {"node:SetTag('x')", "bad argument #1 to 'SetTag' (number expected, got string)"},
      {"node:SetTag()", "bad argument #1 to 'SetTag' (value expected)"},
      {"node:SetTag(1, 2)", "bad argument #2 to 'SetTag' (no value expected)"},
      {"node:SetVisible(1)", "bad argument #1 to 'SetVisible' (boolean expected, got number)"},
      {"node.SetTag(5, 1)", "bad argument #1 to 'SetTag' (Node expected, got number)"},
      {"node:SetPosition(node)", "bad argument #1 to 'SetPosition' (Point expected, got Node)"},
      {"node:SetPosition(nil)", "bad argument #1 to 'SetPosition' (Point expected, got nil)"},
      {"node:AddChild({})", "bad argument #1 to 'AddChild' (Node expected, got table)"},
      {"SLB.Picture.SetTexture(node, 'x')", "bad argument #1 to 'SetTexture' (Picture expected, got Node)"},
      {"SLB.Point.Sum(SLB.Point)", "bad argument #1 to 'Sum' (Point expected, got table)"},
      {"SLB.Point(1)", "(value expected)"},
      {"SLB.Point('a', 2)", "(number expected, got string)"},
      {"SLB.Node()", "SLB.Node has no constructor"},
      {"node.Tag = 1", "Node has no property 'Tag'"},
      {"SLB.Node.ToPicture(io.stdout)", "bad argument #1 to 'ToPicture' (Node expected, got userdata)"},
  };
  for (const auto& c : cases) {
    std::string error = RunLua(L, c.code);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.code << " gave: " << error;
  }
  // Every failing call stopped at its argument check, so no setter ran and the tag is still 0.
  EXPECT_EQ(node.Tag, 0);
  Run("node:SetTag(4)");
  EXPECT_EQ(node.Tag, 4) << "the state goes on after the errors";
}

TEST_F(ScriptBinderTest, FactoryObjectsAreEngineOwned) {
  // The script drops its only handle and a collection runs, yet the Picture stays in Made because
  // factory objects are not owned by Lua.
  Run("made = SLB.Picture() made:SetTexture('t.png') made = nil");
  lua_gc(L, LUA_GCCOLLECT, 0);
  ASSERT_EQ(Made.size(), 1u);
  EXPECT_EQ(Made[0]->Texture, "t.png");
}

TEST_F(ScriptBinderTest, CastGivesTheDerivedClassOrNil) {
  Picture picture;
  Node plain;
  // The Picture is published as a Node pointer, so it gets Node's class, and SetTexture reads as
  // nil until ToPicture gives a handle with the Picture class.
  binder::SetGlobal(L, "asNode", static_cast<Node*>(&picture));
  binder::SetGlobal(L, "plain", &plain);
  Run(R"(
    assert(asNode.SetTexture == nil, "pushed under its static class")
    local p = asNode:ToPicture()
    p:SetTexture("cast.png")
    assert(p == asNode, "one object under two classes compares equal")
    assert(not rawequal(p, asNode))
    assert(plain:ToPicture() == nil)
    assert(plain ~= asNode)
  )");
  EXPECT_EQ(picture.Texture, "cast.png");
}

TEST_F(ScriptBinderTest, GlobalsArePublishedWithoutMetamethods) {
  Node scene;
  // Any assignment to _G now raises. SetGlobal must store its values raw to get past this, and it
  // handles a plain integer as well as an object.
  Run(R"(setmetatable(_G, {__newindex = function() error("blocked") end}))");
  binder::SetGlobal(L, "g_Scene", &scene);
  binder::SetGlobal(L, "RepeatType_Unlimited", 2);
  Run("assert(rawget(_G, 'g_Scene') ~= nil) assert(RepeatType_Unlimited == 2)");
}

TEST_F(ScriptBinderTest, ANameTakenByAnotherTypeIsRefused) {
  testing::internal::CaptureStderr();
  // Binding another type under a name already bound is refused, and a notice goes to stderr.
  // Binding the same type again is accepted.
  EXPECT_FALSE(binder::Class<Listener>(L, "Node").IsBound());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Lua class \"Node\" is already bound to another type"),
            std::string::npos);
  EXPECT_TRUE(binder::Class<Node>(L, "Node").IsBound()) << "binding the same type again extends it";
}

TEST_F(ScriptBinderTest, FunctionReferencesAreCalledProtectedAndReleased) {
  Run("calls = 0");
  const struct {
    const char* function;
    bool ok;
    const char* printed;
  } cases[] = {
      {"return function() calls = calls + 1 end", true, ""},
      {"return function() error('boom', 0) end", false, "ERROR: boom\n"},
      {"return function() error({}) end", false, "ERROR: (error object is not a string)\n"},
      {"return function() error() end", false, "ERROR: (error object is not a string)\n"},
      {"return 5", false, "ERROR: attempt to call a number value\n"},
  };
  for (const auto& c : cases) {
    // Each chunk returns the value the reference takes. Only the first value is a function that
    // succeeds, so calls ends at 1.
    ASSERT_EQ(luaL_loadstring(L, c.function), LUA_OK);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
    binder::FunctionRef ref(L);
    testing::internal::CaptureStderr();
    // Call returns false when the call fails. It prints "ERROR: " and the message, or a
    // placeholder when the error value is not a string.
    EXPECT_EQ(ref.Call(), c.ok) << c.function;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << c.function;
    // The constructor takes the value off the stack, and Call leaves nothing behind.
    EXPECT_EQ(lua_gettop(L), 0);
  }
  Run("assert(calls == 1)");

  // The reference keeps its value alive until it is released.
  Run("probe = setmetatable({}, {__mode = 'k'})");
  ASSERT_EQ(luaL_loadstring(L, "local t = {} probe[t] = true return t"), LUA_OK);
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
  binder::FunctionRef kept(L);
  lua_gc(L, LUA_GCCOLLECT, 0);
  Run("assert(next(probe) ~= nil)");
  kept.Release();
  EXPECT_FALSE(kept.IsSet());
  lua_gc(L, LUA_GCCOLLECT, 0);
  Run("assert(next(probe) == nil)");
  kept.Push();  // a released reference pushes nothing

  // Nothing to take: the reference stays unset and calling it does nothing.
  for (lua_State* state : {static_cast<lua_State*>(nullptr), L}) {
    binder::FunctionRef none(state);
    EXPECT_FALSE(none.IsSet());
    EXPECT_FALSE(none.Call());
  }
  EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace

/*
 * Checks that JSON room descriptions become live object trees and that faulty ones are refused
 * with a message saying where the fault is. The fixture registers two component types with their
 * fields and operations, and the names in a document are matched against that registry. FromJson
 * or ReadFile produces the loaded document, Validate checks it without a scene, and Instantiate
 * builds it in one, given an optional container for injection. Failures at each stage are expected
 * as LoadError.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/core/JsonDepth.h"
#include "platform/core/JsonText.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"

using namespace Platform;
using nlohmann::json;

namespace {
struct Counter {
    int injected = 0;
};
// Has one field of each kind the loader is tried on: flag, number, text, object reference and
// event.
struct Lamp : Component {
    bool _on = false;
    float _power = 1;
    std::string _label;
    Handle<GameObject> _target;
    SceneEvent _onToggle;
    std::shared_ptr<Counter> counter;
    // Captured inside Awake, so it is true only if Inject had already run by then.
    bool awakeSawInjection = false;
    // Counts on the shared Counter, which lets a test see how many lamps were injected.
    void Inject(Container& c) override { counter = c.Resolve<Counter>(); ++counter->injected; }
    void Awake() override { awakeSawInjection = counter != nullptr; }
    void Toggle() { _on = !_on; _onToggle.Invoke(); }
    void SetPower(float p) { _power = p; }
};
struct Switch : Component {
    Handle<Lamp> _lamp;
    std::vector<Handle<Lamp>> _lamps;
};
} // namespace

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The strings are the names a document uses. An operation is called as type and name, such
        // as "Lamp.SetPower", and its argument count is checked against the member function.
        reg.Register<Lamp>("Lamp")
            .Field("_on", &Lamp::_on)
            .Field("_power", &Lamp::_power)
            .Field("_label", &Lamp::_label)
            .Field("_target", &Lamp::_target)
            .Field("_onToggle", &Lamp::_onToggle)
            .Op("Toggle", &Lamp::Toggle)
            .Op("SetPower", &Lamp::SetPower);
        reg.Register<Switch>("Switch").Field("_lamp", &Switch::_lamp).Field("_lamps", &Switch::_lamps);
        // Resolve has to hand out one shared Counter: both lamps raise it, and the test's own
        // Resolve then reads 2.
        c.Bind<Counter>().FromNew();
    }
    // Returns the message of a LoadError raised by either the conversion or the validation. Any
    // other exception escapes and fails the test.
    std::string ErrorOf(const json& doc) {
        try {
            loader.Validate(*SceneLoader::FromJson("rooms/test.json", doc));
        } catch (const LoadError& e) {
            return e.what();
        }
        return "";
    }
    ComponentRegistry reg;
    // Built while the registry is still empty, so it has to see what SetUp registers afterwards.
    SceneLoader loader{reg};
    Clock clock;
    Scene scene{clock};
    Container c;
};

TEST_F(LoaderTest, BuildsTreeResolvesReferencesInjectsBeforeAwakeAndRunsEvents) {
    // Paths count from the document's root, not from the object that holds them: the lamp under
    // Desk names "Door", a child of Room. The Switch on the root also refers to objects described
    // after it, so references can be resolved only once the tree exists.
    json doc = Platform::ParseJson(R"({
      "name": "Room", "components": [{"type": "Switch", "_lamp": "Desk/Lamp", "_lamps": ["Desk/Lamp", "Floor"]}],
      "children": [
        {"name": "Desk", "position": [1, 2, 0], "children": [
          {"name": "Lamp", "components": [{"type": "Lamp", "_power": 2.5, "_label": "desk",
             "_onToggle": [{"target": "Door", "call": "SetActive", "args": [true]},
                           {"target": "Floor", "call": "Lamp.SetPower", "args": [9]}]}]}]},
        {"name": "Floor", "components": [{"type": "Lamp"}]},
        {"name": "Door", "active": false}
      ]})");
    auto root = loader.Instantiate(scene, *SceneLoader::FromJson("t", doc), nullptr, &c);
    auto sw = root->GetComponent<Switch>();
    ASSERT_TRUE(sw);
    ASSERT_TRUE(sw->_lamp);
    EXPECT_EQ(sw->_lamp->_label, "desk");
    EXPECT_FLOAT_EQ(sw->_lamp->_power, 2.5f);
    EXPECT_TRUE(sw->_lamp->awakeSawInjection);
    EXPECT_EQ(c.Resolve<Counter>()->injected, 2);
    ASSERT_EQ(sw->_lamps.size(), 2u);
    EXPECT_EQ(root->Find("Desk")->LocalPosition().y, 2);
    // Fires both calls of the event: one on the Door object itself, which started inactive, and
    // one on Floor's Lamp component, whose power goes from 1 to 9.
    sw->_lamp->Toggle();
    EXPECT_TRUE(root->Find("Door")->ActiveSelf());
    EXPECT_FLOAT_EQ(sw->_lamps[1]->_power, 9.0f);
    // Reference fields read back as the objects they name.
    auto refs = reg.Find("Switch")->references.at("_lamps")(*sw);
    // The field holds a handle to a Lamp, but the registry's reader yields the object carrying it.
    EXPECT_EQ(refs[1].Get(), root->Find("Floor"));
}

TEST_F(LoaderTest, EveryProblemNamesFileObjectAndField) {
    struct Case {
        const char* doc;
        // A part of the message is enough, so a case can leave out the file and object prefix.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "R", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "rooms/test.json: object 'A', field 'components[0]': unknown component type \"Nope\""},
        {R"({"name": "R", "components": [{"type": "Lamp", "_power": "high"}]})",
         "rooms/test.json: object '<root>', field 'Lamp._power': expected a number, got a string"},
        {R"({"name": "R", "components": [{"type": "Lamp", "_colour": 1}]})", "\"Lamp\" has no field \"_colour\""},
        {R"({"name": "R", "components": [{"type": "Switch", "_lamp": "Missing"}]})",
         "field 'Switch._lamp': no object at path 'Missing' in this file"},
        {R"({"name": "R", "children": [{"name": "X"}], "components": [{"type": "Switch", "_lamp": "X"}]})",
         "object 'X' has no Lamp"},
        {R"({"name": "R", "components": [{"type": "Lamp", "_onToggle": [{"target": "", "call": "Lamp.Explode"}]}]})",
         "\"Lamp\" has no operation \"Explode\""},
        {R"({"name": "R", "components": [{"type": "Lamp", "_onToggle": [{"target": "", "call": "Lamp.SetPower", "args": []}]}]})",
         "takes 1 argument(s), 0 given"},
        {R"({"name": "R", "colour": 3})", "unknown member \"colour\""},
        {R"({"components": []})", "every object needs a \"name\" string"},
    };
    for (const auto& k : cases) {
        std::string err = ErrorOf(Platform::ParseJson(k.doc));
        EXPECT_NE(err.find(k.expected), std::string::npos) << k.doc << "\n got: " << err;
    }
    // Validation alone must not create objects, whether or not it fails.
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(LoaderTest, MissingOrBrokenFilesAreLoadErrors) {
    EXPECT_THROW(SceneLoader::ReadFile("/nonexistent/room.json"), LoadError);
    std::string path = ::testing::TempDir() + "broken.json";
    FILE* f = fopen(path.c_str(), "w");
    // The text stops after a key, so the parser meets the end of input where a value should be.
    fputs("{\"name\": ", f);
    fclose(f);
    try {
        SceneLoader::ReadFile(path);
        // Without this the test would pass when nothing is thrown, since the checks sit in the
        // catch block.
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": not valid JSON"), std::string::npos);
    }
}

TEST_F(LoaderTest, DeeplyNestedFilesAreRefusedWithAClearMessageNotAStackOverflow) {
    // 15,000 levels of children: each one recursion of the loader, the validator and the scene.
    std::string text;
    const int levels = 15000;
    // Each level opens an object and an array, so 15,000 levels and the leaf object nest 2 * 15000
    // + 1 = 30001 deep, the number in the expected message.
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    std::string path = ::testing::TempDir() + "deep.json";
    FILE* f = fopen(path.c_str(), "w");
    fputs(text.c_str(), f);
    fclose(f);
    try {
        SceneLoader::ReadFile(path);
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": nested 30001 levels deep; at most 200"), std::string::npos)
            << e.what();
    }
    // Just inside the limit: loads as any file does.
    json doc = {{"name", "leaf"}};
    // With the limit of 200 this wraps the leaf 99 times at two levels each: 2 * 99 + 1 = 199. One
    // more wrapping, as in the last check, gives 201 and is refused.
    for (int i = 0; i < kMaxJsonDepth / 2 - 1; ++i) doc = {{"name", "n"}, {"children", json::array({doc})}};
    auto root = loader.Instantiate(scene, *SceneLoader::FromJson("rooms/deep.json", doc), nullptr, nullptr);
    EXPECT_NE(root, nullptr);
    EXPECT_THROW(SceneLoader::FromJson("rooms/deeper.json", {{"name", "n"}, {"children", json::array({doc})}}),
                 LoadError);
}

TEST_F(LoaderTest, ANumberTooLargeForAnyTypeIsALoadError) {
    std::string path = ::testing::TempDir() + "overflow.json";
    FILE* f = fopen(path.c_str(), "w");
    // 1e999 is valid JSON syntax but beyond the range of a double. nlohmann::json reports that as
    // out_of_range, not as parse_error, and the loader must turn it into the same LoadError as
    // broken syntax.
    fputs(R"({"name": "Room", "position": [1e999, 0, 0]})", f);
    fclose(f);
    try {
        SceneLoader::ReadFile(path);
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": not valid JSON"), std::string::npos) << e.what();
    }
}

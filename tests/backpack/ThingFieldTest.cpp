/*
 * Checks that a component field naming a thing can be read from scene data and is held to the
 * catalogue. The fixture registers a small component and installs the catalogue check on the
 * loader, then wraps a piece of JSON into a one-component scene. Good forms are instantiated or
 * validated, and bad ones must raise a load error.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "backpack/things/ThingTypeCodec.h"
#include "platform/core/JsonText.h"
#include "platform/serial/SceneTemplate.h"
#include "platform/scene/Scene.h"
#include "tests/backpack/Fixtures.h"

namespace {
struct Holder : Platform::Component {
    Backpack::ThingType _item;
};

struct SceneFiles : ::testing::Test {
    Platform::ComponentRegistry registry;
    Platform::SceneLoader loader{registry};
    SceneFiles() {
        registry.Register<Holder>("Holder").Field("_item", &Holder::_item);
        Backpack::InstallCatalogueCheck(loader, BackpackTest::SmallCatalogue());
    }
    // The argument is pasted in as raw JSON, so a text value must bring its own quotes.
    std::shared_ptr<const Platform::SceneTemplate> Room(const std::string& item) {
        return Platform::SceneLoader::FromJson(
            "room.json", Platform::ParseJson(R"({"name": "Room", "components": [{"type": "Holder", "_item": )" + item + "}]}"));
    }
};
} // namespace

TEST_F(SceneFiles, ThingFieldsReadTextOrRecordAndMustBeCatalogued) {
    Platform::Clock clock;
    Platform::Scene scene(clock);
    for (const char* form : {R"("coin")", R"({"_uid": "coin"})"}) {
        auto root = loader.Instantiate(scene, *Room(form), nullptr, nullptr);
        EXPECT_EQ(root->GetComponent<Holder>()->_item, Backpack::ThingType("coin")) << form;
    }
    // Accepted although the catalogue has no such entry, because this text stands for no thing.
    EXPECT_NO_THROW(loader.Validate(*Room(R"("null")")));
    // In turn: an unlisted thing, a number, and a record whose key lacks the underscore.
    for (const char* bad : {R"("rope")", "3", R"({"uid": "coin"})"}) {
        SCOPED_TRACE(bad);
        try {
            loader.Validate(*Room(bad));
            ADD_FAILURE() << "loaded";
        } catch (const Platform::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("room.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("_item"), std::string::npos) << e.what();
        }
    }
}

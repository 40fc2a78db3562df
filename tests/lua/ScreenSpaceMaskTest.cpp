// The screen-space mask of a UI object: the material comes back at once and goes on the object's
// drawing; the mask picture arrives later, on the material and on an image object, unless the
// object was disposed meanwhile. Bad arguments and a missing shader give null with one error line.
#include <gtest/gtest.h>

#include <fstream>

#include "assets/AssetsTestSupport.h"
#include "lua/LuaStaticFunctions.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/Shader.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/package/NTexture.h"
#include "platform/ui/text/MeshGraphics.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn::test {
namespace {

using L = LuaStaticFunctions;
// The error text in the last test spells this name out, so the two must change together.
constexpr const char* kShader = "Drelm/UI/ScreenSpaceMask";

// Packs a mask picture of its own and registers the shader, the two things a successful call
// needs. Tests take one of them away, or ask for another path, to get at the failures.
class ScreenSpaceMaskTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Written into the source folder before it is packed. The file is Mask.png, but the tests
        // ask for it in lower case and without the extension. Its width of 8 is how the first test
        // recognises it.
        InitOffline("v1", [](const std::filesystem::path& source) {
            auto png = engine::Texture2D(8, 4).EncodeToPNG();
            std::ofstream(source / "assets/res/extra/Mask.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        });
        render::Shader::Register(kShader);
    }
    void TearDown() override {
        render::Shader::Unregister(kShader);
        AssetsTest::TearDown();
    }
    // Counts lines by their full text, level and tag included, so callers pass just the part after
    // the tag.
    size_t Errors(const std::string& message) const {
        return log->Count("Erro LuaStaticFunctions: " + message);
    }
};

TEST_F(ScreenSpaceMaskTest, TheMaterialComesFirstAndTheMaskPictureLater) {
    auto image = std::make_shared<ui::GImage>();
    image->Init();
    auto material = L::SetScreenSpaceMaskShader(image, std::string("assets/res/extra/mask"));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), kShader);
    EXPECT_EQ(material->GetVector("_ScaleAndPosition"), Vector4(1.0f, 1.0f, 0.01f, 0.01f));
    EXPECT_EQ(material->GetTexture("_MaskTex"), nullptr);  // not there yet
    ASSERT_TRUE(StepUntil([&] { return material->GetTexture("_MaskTex") != nullptr; }));
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(material->GetTexture("_MaskTex"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 8);
    ASSERT_NE(image->texture, nullptr);
    // The image wraps the same texture object that the material holds, not a second copy.
    EXPECT_EQ(image->texture->nativeTexture(), texture);
}

TEST_F(ScreenSpaceMaskTest, AnObjectWithDrawingWearsTheMaterial) {
    auto field = std::make_shared<ui::GTextField>();
    field->Init();
    // The material can be worn only where there is something drawn, so this has to hold for the
    // check below to mean anything.
    ASSERT_NE(field->displayObject()->graphics, nullptr);
    auto material = L::SetScreenSpaceMaskShader(field, std::string("assets/res/extra/mask"));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(field->displayObject()->graphics->material(), material);
    ASSERT_TRUE(StepUntil([&] { return material->GetTexture("_MaskTex") != nullptr; }));
    // The picture is put into the material already in use; the material itself is not exchanged
    // when it arrives.
    EXPECT_EQ(field->displayObject()->graphics->material(), material);
}

TEST_F(ScreenSpaceMaskTest, AnObjectDisposedBeforeThePictureIsLeftAlone) {
    auto image = std::make_shared<ui::GImage>();
    auto material = L::SetScreenSpaceMaskShader(image, std::string("assets/res/extra/mask"));
    // Disposed while the picture is still loading. The steps that follow give the load time to
    // end, and its result must then reach neither the material nor the image.
    image->Dispose();
    Step(20);
    EXPECT_EQ(material->GetTexture("_MaskTex"), nullptr);
    EXPECT_EQ(image->texture, nullptr);
    // A disposed object is a normal end and not a failure, so no error line may appear.
    for (const auto& line : log->lines) EXPECT_NE(line.rfind("Erro", 0), 0u) << line;
}

TEST_F(ScreenSpaceMaskTest, AMissingPictureOrADroppedMaterialIsLogged) {
    auto image = std::make_shared<ui::GImage>();
    // A wrong path can't be known yet when the call returns, so it still gives a material. The
    // error follows once the load has failed.
    ASSERT_NE(L::SetScreenSpaceMaskShader(image, std::string("assets/res/extra/none")), nullptr);
    ASSERT_TRUE(StepUntil([&] {
        return Errors("SetScreenSpaceMaskShader: Failed to load texture at path: assets/res/extra/none") == 1;
    }));
    EXPECT_EQ(image->texture, nullptr);
}

TEST_F(ScreenSpaceMaskTest, BadArgumentsAndAMissingShaderGiveNull) {
    auto image = std::make_shared<ui::GImage>();
    EXPECT_EQ(L::SetScreenSpaceMaskShader(nullptr, std::string("assets/res/extra/mask")), nullptr);
    EXPECT_EQ(Errors("SetScreenSpaceMaskShader: gObject is null"), 1u);
    EXPECT_EQ(L::SetScreenSpaceMaskShader(image, std::string()), nullptr);
    // A missing path and an empty one share the same message, which is why the count below is 2.
    EXPECT_EQ(L::SetScreenSpaceMaskShader(image, std::nullopt), nullptr);
    EXPECT_EQ(Errors("SetScreenSpaceMaskShader: imagePath is null or empty"), 2u);
    // Arguments are valid from here on, so the shader is the one thing that can fail.
    render::Shader::Unregister(kShader);
    EXPECT_EQ(L::SetScreenSpaceMaskShader(image, std::string("assets/res/extra/mask")), nullptr);
    EXPECT_EQ(Errors("SetScreenSpaceMaskShader: Shader 'Drelm/UI/ScreenSpaceMask' not found!"), 1u);
}

}  // namespace
}  // namespace stalwyn::test

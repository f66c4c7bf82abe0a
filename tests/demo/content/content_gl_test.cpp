/*
 * Draws meshes through compiled display lists in a 64x64 headless GL context and reads the pixels
 * back, then uploads a texture and checks its mipmap levels. SetUp creates a context for each
 * test, and a failed creation stops the test with its error text.
 */
#include "demo/content/content_gl.h"
#include "demo/content/mesh_primitives.h"
#include "demo/content/texture_image.h"
#include "demo/platform/headless_gl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace lantern {
namespace {

class ContentGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_context = HeadlessGlContext::Create(64, 64, error);
        ASSERT_NE(m_context, nullptr) << error;
    }

    // RGBA rows of Width pixels, four bytes each: pixel (16, 32) starts at byte (32 * 64 + 16) *
    // 4.
    std::array<uint8_t, 4> PixelAt(const std::vector<uint8_t>& pixels, int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * m_context->Width() + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    std::unique_ptr<HeadlessGlContext> m_context;
};

// A grid turned to face the viewer: (x, 0, z) -> (x, z, 0).
MeshObject FacingGrid(std::array<uint8_t, 4> colour, float shiftX) {
    MeshObject grid;
    grid.type = object_type::kGrid;
    grid.parameters = {2, 2, 0, 0};
    grid.opaque = true;
    grid.colour = colour;
    grid.matrix.At(1, 1) = 0;
    grid.matrix.At(1, 2) = 1;
    grid.matrix.At(2, 1) = -1;
    grid.matrix.At(2, 2) = 0;
    // Row 0, column 3 is the x translation, placing each grid left or right of the centre.
    grid.matrix.At(0, 3) = shiftX;
    GenerateObject(grid, {});
    return grid;
}

TEST_F(ContentGlTest, CompiledDisplayListsDrawTheModel) {
    Model model;
    model.objects.push_back(FacingGrid({255, 0, 0, 255}, -0.5f));
    model.objects.push_back(FacingGrid({0, 0, 255, 255}, 0.5f));
    model.objects[1].opaque = false; // drawn by the second list
    CompileModelDisplayLists(model);
    // A nonzero name shows the opaque list was compiled.
    ASSERT_NE(model.displayLists[0], 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With identity projection and modelview, object coordinates are screen coordinates: x from -1
    // to 1 spans 64 pixels, 32 per unit.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCallList(model.displayLists[0]);
    std::vector<uint8_t> pixels = m_context->ReadPixels();
    // The red grid covers x -1..0 (pixels 0..31), y -0.5..0.5 (pixels 16..47).
    EXPECT_EQ(PixelAt(pixels, 16, 32), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    // The right half is still black because the blue grid sits in the second list, not yet drawn.
    EXPECT_EQ(PixelAt(pixels, 48, 32), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(PixelAt(pixels, 16, 4), (std::array<uint8_t, 4>{0, 0, 0, 0}));

    glCallList(model.displayLists[1]);
    pixels = m_context->ReadPixels();
    EXPECT_EQ(PixelAt(pixels, 48, 32), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A 64-wide texture has levels down to 1 wide at level 6 (64 >> 6); level 4 is 4x4, which fits the
// 64-byte buffer, and a uniform fill keeps green at 200 there.
TEST_F(ContentGlTest, UploadedTexturesHaveEveryMipmapLevel) {
    TextureImage layer(64);
    layer.Fill({10, 200, 30, 255});
    const uint32_t name = UploadTexture(layer);
    ASSERT_NE(name, 0u);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
    std::vector<uint8_t> level(4 * 4 * 4);
    glGetTexImage(GL_TEXTURE_2D, 4, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    EXPECT_EQ(level[1], 200);
}

} // namespace
} // namespace lantern

// GL texture upload and the display-list recorder of the model compile.
#include "demo/content/content_gl.h"

#include "demo/content/model_compiler.h"
#include "demo/content/texture_image.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace lantern {

namespace {

class DisplayListRecorder final : public ModelRecorder {
public:
    explicit DisplayListRecorder(const Model& model) : m_model(model) {}

    // `index` must be 0 or 1: it picks one of the two consecutive list names that
    // CompileModelDisplayLists stores before compiling, and GL_COMPILE records the calls that
    // follow without executing them.
    void OpenList(int index) override { glNewList(m_model.displayLists[index], GL_COMPILE); }
    void CloseList() override { glEndList(); }
    void BeginBatch() override { glBegin(GL_TRIANGLES); }
    void EndBatch() override { glEnd(); }
    void SetColour(const std::array<uint8_t, 4>& colour) override {
        glColor4ub(colour[0], colour[1], colour[2], colour[3]);
    }
    void DisableTexture() override { glDisable(GL_TEXTURE_2D); }
    void BindTexture(const Texture& texture) override {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.glName);
    }
    void SetBlend(uint32_t source, uint32_t destination) override {
        glBlendFunc(source, destination);
    }
    // Turns on S and T coordinate generation, so the environment texture is mapped from generated
    // coordinates instead of the mesh UVs. The pass blends additively with factors (one, one).
    void StartEnvironmentPass(const Texture& texture) override {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.glName);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glBlendFunc(GL_ONE, GL_ONE);
    }
    void BindEnvironmentTexture(const Texture& texture) override {
        glBindTexture(GL_TEXTURE_2D, texture.glName);
    }
    void SetCulling(bool enabled) override {
        if (enabled) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    void SetCullSide(bool front) override { glCullFace(front ? GL_FRONT : GL_BACK); }
    void SetAlphaReference(uint8_t reference) override {
        // 0.003921569 is 1/255 and maps the byte reference onto GL's 0..1 alpha range. For
        // example, reference 128 keeps fragments whose alpha is at least about 0.502.
        glAlphaFunc(GL_GEQUAL, static_cast<float>(reference) * 0.003921569f);
    }
    void Normal(const Vec3& n) override { glNormal3f(n.x, n.y, n.z); }
    void TexCoord(const Uv& uv) override { glTexCoord2f(uv[0], uv[1]); }
    void Vertex(const Vec3& p) override { glVertex3f(p.x, p.y, p.z); }

private:
    const Model& m_model;
};

} // namespace

uint32_t UploadTexture(const TextureImage& layer) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Byte alignment makes GL read the layer's rows as tightly packed bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Every mipmap level is built here because the minification filter samples mipmaps. The new
    // texture is still bound when the function returns.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, layer.Side(), layer.Side(), GL_RGBA,
                      GL_UNSIGNED_BYTE, layer.Data());
    return name;
}

void CompileModelDisplayLists(Model& model) {
    // glGenLists hands out a consecutive block, so the two names are `first` and `first + 1`. Both
    // are stored before CompileModel runs, because the recorder's OpenList reads them from the
    // model.
    const GLuint first = glGenLists(2);
    model.displayLists = {first, first + 1};
    // The recorder keeps a reference to `model`, which stays alive for this whole scope.
    DisplayListRecorder recorder(model);
    CompileModel(model, recorder);
}

LoadHooks GlLoadHooks() {
    // Only the upload and compile hooks are set. `progress` and `finishScene` stay empty, and the
    // loader skips empty hooks.
    LoadHooks hooks;
    hooks.uploadTexture = UploadTexture;
    hooks.compileModel = CompileModelDisplayLists;
    return hooks;
}

} // namespace lantern

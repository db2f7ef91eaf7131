/*
 * Draws a GUI mesh straight through OpenGL ES, with one shader for both pictures and glyph
 * coverage. The constructor builds the program, buffers and a white texture in the SDL context
 * that is current, and remembers that context for the destructor. Draw refreshes the atlas,
 * streams the mesh into the buffers and issues one call per batch, setting the matrix and depth
 * test only when the canvas changes. Sprite textures are made on first use and kept until
 * destruction.
 */
#include "engine/ui/internal/UIRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstddef>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/ui/FontFace.h"

namespace engine {

namespace {
// GLSL wants #version at the very start, so the raw string opens with it and no line break.
// Locations 0 to 2 must match the attribute pointers set in the constructor.
const char* VERTEX_SHADER = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Matrix;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_Matrix * vec4(a_Position, 0.0, 1.0);
}
)";

// Pictures are RGBA; the atlas holds coverage only (of glyphs, or the white patch), which becomes the alpha of white.
const char* FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D u_Texture;
uniform float u_Coverage;
out vec4 o_Color;
void main() {
    vec4 t = texture(u_Texture, v_UV);
    if (u_Coverage > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    o_Color = t * v_Color;
}
)";

// Returns 0 on failure, after logging the compiler's message, which is cut to fit the buffer.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("The GUI shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint MakeTexture(GLint internalFormat, GLenum format, int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With GL's default alignment of 4, one-byte rows of width 5 would be
    // read 8 bytes apart and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}
} // namespace

UIRenderer::UIRenderer() {
    m_Context = SDL_GL_GetCurrentContext();
    GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (!vs || !fs) return;
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vs);
    glAttachShader(m_Program, fs);
    glLinkProgram(m_Program);
    // Still attached, the shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("The GUI shader does not link: the GUI will not be drawn");
        glDeleteProgram(m_Program);
        m_Program = 0;
        return;
    }
    m_MatrixLocation = glGetUniformLocation(m_Program, "u_Matrix");
    m_TextureLocation = glGetUniformLocation(m_Program, "u_Texture");
    m_CoverageLocation = glGetUniformLocation(m_Program, "u_Coverage");

    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vbo);
    glGenBuffers(1, &m_Ibo);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    // The vertex array object remembers this binding, so it has to be bound first. The array
    // buffer is instead captured by each glVertexAttribPointer call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    // Normalised bytes: 255 reaches the shader as 1.0 and 128 as about 0.5.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);

    // Sampling white leaves the vertex colour as it is, so a batch without a usable picture is
    // drawn as a plain shape.
    const uint8_t white[4] = {255, 255, 255, 255};
    m_White = MakeTexture(GL_RGBA, GL_RGBA, 1, 1, white);
}

UIRenderer::~UIRenderer() {
    // A context that is gone took its objects with it.
    if (!IsCurrent()) return;
    for (auto& [sprite, texture] : m_Sprites)
        glDeleteTextures(1, &texture);
    if (m_White) glDeleteTextures(1, &m_White);
    if (m_Atlas) glDeleteTextures(1, &m_Atlas);
    if (m_Vbo) glDeleteBuffers(1, &m_Vbo);
    if (m_Ibo) glDeleteBuffers(1, &m_Ibo);
    if (m_Vao) glDeleteVertexArrays(1, &m_Vao);
    if (m_Program) glDeleteProgram(m_Program);
}

bool UIRenderer::IsCurrent() const {
    // The first test keeps a missing context from matching when no context is current either.
    return m_Context && m_Context == SDL_GL_GetCurrentContext();
}

void UIRenderer::UploadAtlas() {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    // A new generation replaces the texture completely. Within one generation only the rows from
    // DirtyBegin up to, but not including, DirtyEnd are sent, and an empty range sends nothing.
    if (!m_Atlas || m_AtlasGeneration != atlas.Generation()) {
        if (m_Atlas) glDeleteTextures(1, &m_Atlas);
        m_Atlas = MakeTexture(GL_R8, GL_RED, atlas.Width(), atlas.Height(), atlas.Pixels());
        m_AtlasGeneration = atlas.Generation();
        atlas.ClearDirty();
        return;
    }
    if (atlas.DirtyBegin() >= atlas.DirtyEnd()) return;
    glBindTexture(GL_TEXTURE_2D, m_Atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.DirtyBegin(), atlas.Width(), atlas.DirtyEnd() - atlas.DirtyBegin(),
                    GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels() + size_t(atlas.DirtyBegin()) * size_t(atlas.Width()));
    atlas.ClearDirty();
}

unsigned UIRenderer::Texture(const UIBatch& batch) {
    if (batch.kind == ETextureKind::Atlas) return m_Atlas;
    const Sprite* sprite = batch.sprite;
    // The size check keeps glTexImage2D from reading past the pixels: a 64 x 32 sprite needs 8192
    // bytes. The white fallback is not cached, so a sprite that gets its pixels later is still
    // uploaded then.
    if (batch.kind != ETextureKind::Sprite || !sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->pixels.size() < size_t(sprite->width) * size_t(sprite->height) * 4) {
        return m_White;
    }
    // The sprite's address is the key; once uploaded, its pixels are not looked at again.
    auto it = m_Sprites.find(sprite);
    if (it != m_Sprites.end()) return it->second;
    GLuint texture = MakeTexture(GL_RGBA, GL_RGBA, sprite->width, sprite->height, sprite->pixels.data());
    m_Sprites.emplace(sprite, texture);
    return texture;
}

void UIRenderer::Draw(const UIMesh& mesh, std::span<const UICanvasDraw> canvases, int width, int height) {
    if (!Valid() || mesh.Indices().empty()) return;
    UploadAtlas();
    glViewport(0, 0, width, height);
    glUseProgram(m_Program);
    // The sampler holds a unit number, not a texture name: 0 stands for GL_TEXTURE0, where the
    // batches bind theirs.
    glUniform1i(m_TextureLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices().size() * sizeof(UIVertex)), mesh.Vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                 GL_STREAM_DRAW);
    // A mirrored widget winds its triangles the other way and would vanish with culling on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // World canvases test against the scene's depth but leave it unchanged, so overlapping widgets
    // do not cut into one another.
    glDepthMask(GL_FALSE);

    // Batches with a negative canvas are skipped, so -1 makes the first one drawn always set its
    // matrix and depth test.
    int canvas = -1;
    for (const UIBatch& batch : mesh.Batches()) {
        if (batch.indexCount == 0 || batch.canvas < 0 || size_t(batch.canvas) >= canvases.size()) continue;
        const UICanvasDraw& c = canvases[size_t(batch.canvas)];
        if (!c.visible) continue;
        if (batch.canvas != canvas) {
            canvas = batch.canvas;
            glUniformMatrix4fv(m_MatrixLocation, 1, GL_FALSE, &c.matrix[0][0]);
            // Bubbles in the world hide behind walls; overlays cover everything.
            if (c.world) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
        }
        glBindTexture(GL_TEXTURE_2D, Texture(batch));
        glUniform1f(m_CoverageLocation, batch.kind == ETextureKind::Atlas ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    // Depth clears obey this mask too, so leaving it off would keep the next one from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

} // namespace engine

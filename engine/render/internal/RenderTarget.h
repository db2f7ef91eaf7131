#pragma once
// The off-screen picture the 3D view is drawn into when the quality level asks for fewer pixels or for
// anti-aliasing; it is then scaled (and resolved) onto the screen, under the full-resolution overlays.
namespace engine {

class RenderTarget {
public:
    ~RenderTarget();
    // (Re)makes the buffers for this size and sample count; false (logged once) when the driver refuses them.
    bool Ensure(int width, int height, int samples);
    void Bind() const;
    // Copies onto the screen's framebuffer of the given size.
    void Resolve(int screenWidth, int screenHeight) const;
    void Release();
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    unsigned m_Fbo = 0, m_Color = 0, m_Depth = 0;
    unsigned m_ResolveFbo = 0, m_ResolveColor = 0; // single-sample copy of a multisampled view
    int m_Width = 0, m_Height = 0, m_Samples = 0;
    bool m_Reported = false;
};

} // namespace engine

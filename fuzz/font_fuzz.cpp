// A font file: its faces at a text size and glyphs of Latin, Czech, Cyrillic and the replacement character drawn
// into the glyph atlas, as labels do.
#include "engine/assets/Sprite.h"
#include "engine/ui/FontFace.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::Font font;
    font.Bytes = std::string(fuzz::Text(data, size));
    if (engine::FontFace* face = engine::FontFace::Get(&font, 24)) {
        for (char32_t c : {U'A', U'g', U' ', U'\u0159', U'\u0416', U'\uFFFD', U'\U0001F600'})
            face->GetGlyph(c);
    }
    // Faces are kept for the run, keyed by the font; this one dies here.
    engine::FontFace::Forget(&font);
    return 0;
}

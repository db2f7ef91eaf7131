#include "engine/render/Mesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int SEGMENTS = 12;     // around round primitives: few enough to read as facets
constexpr float ROUNDING = 0.1f; // m of the rounded box's edges
constexpr EPrimitive ALL_PRIMITIVES[] = {EPrimitive::Box,      EPrimitive::RoundedBox, EPrimitive::Sphere,
                                         EPrimitive::Cylinder, EPrimitive::Cone,       EPrimitive::Capsule,
                                         EPrimitive::Plane,    EPrimitive::Quad};

// Adds flat-shaded triangles. With an `inside` point, each triangle is turned to face away from it, which is all
// the winding care a convex primitive needs.
class Builder {
public:
    explicit Builder(Mesh& mesh) : m_Mesh(mesh) {}

    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc, const Vector3* inside) {
        Vector3 n = Math::Cross(b - a, c - a);
        if (Math::SqrMagnitude(n) < 1e-14f) return; // degenerate (a pole, a cap centre)
        if (inside && Math::Dot(n, (a + b + c) / 3.0f - *inside) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n = Math::Normalize(n);
        const Vector3 p[3] = {a, b, c};
        const Vector2 uv[3] = {ua, ub, uc};
        for (int i = 0; i < 3; ++i) {
            m_Mesh.Indices.push_back(uint32_t(m_Mesh.Positions.size()));
            m_Mesh.Positions.push_back(p[i]);
            m_Mesh.Normals.push_back(n);
            m_Mesh.Uvs.push_back(uv[i]);
        }
    }
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua, Vector2 ub, Vector2 uc, Vector2 ud,
              const Vector3* inside) {
        Triangle(a, b, c, ua, ub, uc, inside);
        Triangle(a, c, d, ua, uc, ud, inside);
    }

private:
    Mesh& m_Mesh;
};

const Vector3 ORIGIN(0.0f);

// A surface of revolution around Y through profile points (radius, height), top to bottom.
void Lathe(Builder& b, const std::vector<Vector2>& profile) {
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vector2 p0 = profile[i], p1 = profile[i + 1];
        float v0 = 1.0f - float(i) / float(profile.size() - 1), v1 = 1.0f - float(i + 1) / float(profile.size() - 1);
        for (int j = 0; j < SEGMENTS; ++j) {
            float a0 = 2.0f * PI * float(j) / SEGMENTS, a1 = 2.0f * PI * float(j + 1) / SEGMENTS;
            auto at = [](Vector2 p, float a) { return Vector3(p.x * std::cos(a), p.y, p.x * std::sin(a)); };
            float u0 = float(j) / SEGMENTS, u1 = float(j + 1) / SEGMENTS;
            b.Quad(at(p0, a0), at(p0, a1), at(p1, a1), at(p1, a0), {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, &ORIGIN);
        }
    }
}

void BuildBox(Builder& b) {
    const float h = 0.5f;
    // Each face: its centre direction and two in-plane axes (right and up as seen from outside).
    struct Face {
        Vector3 N, R, U;
    } faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                 {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        Vector3 c = f.N * h;
        b.Quad(c - f.R * h - f.U * h, c - f.R * h + f.U * h, c + f.R * h + f.U * h, c + f.R * h - f.U * h, {0, 0},
               {0, 1}, {1, 1}, {1, 0}, &ORIGIN);
    }
}

// A box whose grid lines sit at the faces and at the start of each rounded edge; pushing the grid onto the
// rounded shape gives flat faces, two facets per edge and a faceted corner.
void BuildRoundedBox(Builder& b) {
    const float h = 0.5f, inner = h - ROUNDING;
    const float coords[] = {-h, -inner, inner, h};
    auto round = [&](Vector3 p) {
        Vector3 core(std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner), std::clamp(p.z, -inner, inner));
        return core + Math::Normalize(p - core) * ROUNDING;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-h, h}) {
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    Vector3 p[4];
                    const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
                    Vector2 uv[4];
                    for (int k = 0; k < 4; ++k) {
                        p[k][axis] = side;
                        p[k][ua] = coords[i + di[k]];
                        p[k][va] = coords[j + dj[k]];
                        uv[k] = Vector2(p[k][ua] + h, p[k][va] + h);
                        p[k] = round(p[k]);
                    }
                    b.Quad(p[0], p[1], p[2], p[3], uv[0], uv[1], uv[2], uv[3], &ORIGIN);
                }
            }
        }
    }
}

std::vector<Vector2> SphereProfile(float top, float bottom, int rings) {
    std::vector<Vector2> profile;
    for (int k = 0; k <= rings; ++k) {
        float t = PI * float(k) / float(rings);
        float y = 0.5f * std::cos(t) + (k * 2 <= rings ? top : bottom);
        profile.push_back({0.5f * std::sin(t), y});
        if (k * 2 == rings && top != bottom) profile.push_back({0.5f, bottom}); // the capsule's straight part
    }
    return profile;
}

} // namespace

void Mesh::RecalculateBounds() {
    if (Positions.empty()) {
        BoundsMin = BoundsMax = Vector3(0.0f);
        return;
    }
    BoundsMin = BoundsMax = Positions[0];
    for (const Vector3& p : Positions) {
        BoundsMin = glm::min(BoundsMin, p);
        BoundsMax = glm::max(BoundsMax, p);
    }
}

const char* Mesh::PrimitiveName(EPrimitive primitive) {
    switch (primitive) {
    case EPrimitive::Box:
        return "Box";
    case EPrimitive::RoundedBox:
        return "RoundedBox";
    case EPrimitive::Sphere:
        return "Sphere";
    case EPrimitive::Cylinder:
        return "Cylinder";
    case EPrimitive::Cone:
        return "Cone";
    case EPrimitive::Capsule:
        return "Capsule";
    case EPrimitive::Plane:
        return "Plane";
    case EPrimitive::Quad:
        return "Quad";
    }
    return "Box";
}

std::unique_ptr<Mesh> Mesh::Build(EPrimitive primitive) {
    auto mesh = std::make_unique<Mesh>();
    Builder b(*mesh);
    switch (primitive) {
    case EPrimitive::Box:
        BuildBox(b);
        break;
    case EPrimitive::RoundedBox:
        BuildRoundedBox(b);
        break;
    case EPrimitive::Sphere:
        Lathe(b, SphereProfile(0.0f, 0.0f, 8));
        break;
    case EPrimitive::Capsule:
        Lathe(b, SphereProfile(0.5f, -0.5f, 8));
        break;
    case EPrimitive::Cylinder:
        Lathe(b, {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}});
        break;
    case EPrimitive::Cone:
        Lathe(b, {{0.0f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}});
        break;
    case EPrimitive::Plane: {
        const Vector3 below(0.0f, -1.0f, 0.0f);
        b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 0}, {0, 1}, {1, 1}, {1, 0},
               &below);
        break;
    }
    case EPrimitive::Quad: {
        const Vector3 behind(0.0f, 0.0f, 1.0f);
        b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0},
               &behind);
        break;
    }
    }
    mesh->RecalculateBounds();
    return mesh;
}

const Mesh* Mesh::Primitive(EPrimitive primitive) {
    return Assets::Load<Mesh>(PrimitiveName(primitive));
}

std::unique_ptr<Mesh> Mesh::LoadAsset(const std::string& path) {
    for (EPrimitive p : ALL_PRIMITIVES) {
        if (path == PrimitiveName(p)) return Build(p);
    }
    std::unique_ptr<Mesh> mesh;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".obj") == 0) {
        std::string text;
        if (Assets::ReadFile(path, text)) {
            mesh = ParseObj(text, path);
            if (!mesh) Log::Error("Mesh \"" + path + "\" holds no triangles: drawing a magenta box");
        }
    } else {
        Log::Error("Unknown mesh \"" + path +
                   "\": neither a primitive (Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Plane, Quad) nor an "
                   ".obj model; drawing a magenta box");
    }
    if (!mesh) {
        mesh = Build(EPrimitive::Box);
        mesh->m_Fallback = true;
    }
    return mesh;
}

namespace {
// Reads OBJ text statement by statement into a mesh: positions, texture coordinates and normals by number, each
// face as a fan of triangles. Errors name the file and the line, once per file: one is enough to find the fault.
class ObjReader {
public:
    ObjReader(Mesh& mesh, const std::string& source) : m_Mesh(mesh), m_Builder(mesh), m_Source(source) {}
    void Read(std::string_view text);

private:
    struct Corner {
        int V = -1, Vt = -1, Vn = -1; // indices into the lists read so far; -1 for none
    };
    void Statement(std::string_view tag, std::string_view rest);
    bool ReadFace(std::string_view rest);
    bool ReadCorner(std::string_view word, Corner& corner) const;
    void AddFace();
    void Error(const std::string& what);
    // Reads up to `count` numbers; how many it found, or -1 for one that is not a finite number.
    static int Numbers(std::string_view rest, float* out, int count);

    Mesh& m_Mesh;
    Builder m_Builder;
    const std::string& m_Source;
    std::vector<Vector3> m_Positions, m_Normals;
    std::vector<Vector2> m_Uvs;
    std::vector<Corner> m_Corners; // of the face being read
    int m_Line = 0;
    bool m_Reported = false;
};

void ObjReader::Read(std::string_view text) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        std::string_view line = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
        ++m_Line;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t space = line.find_first_of(" \t");
        Statement(line.substr(0, space), space == std::string_view::npos ? std::string_view() : line.substr(space + 1));
    }
}

void ObjReader::Statement(std::string_view tag, std::string_view rest) {
    float f[3] = {0, 0, 0};
    if (tag == "v") {
        if (Numbers(rest, f, 3) < 3) {
            Error("a vertex needs three numbers");
            return;
        }
        m_Positions.push_back({-f[0], f[1], f[2]}); // mirrored into the game's left-handed space
    } else if (tag == "vn") {
        if (Numbers(rest, f, 3) < 3) {
            Error("a normal needs three numbers");
            return;
        }
        m_Normals.push_back(Math::Normalize({-f[0], f[1], f[2]}));
    } else if (tag == "vt") {
        if (Numbers(rest, f, 2) < 2) {
            Error("a texture coordinate needs two numbers");
            return;
        }
        m_Uvs.push_back({f[0], f[1]});
    } else if (tag == "f") {
        if (!ReadFace(rest)) {
            Error("a face needs three or more corners that name existing vertices");
            return;
        }
        AddFace();
    }
    // Other statements (objects, groups, materials, smoothing) do not change the shape.
}

bool ObjReader::ReadFace(std::string_view rest) {
    m_Corners.clear();
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t'))
            ++i;
        if (i >= rest.size()) break;
        size_t j = rest.find_first_of(" \t", i);
        std::string_view word = rest.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
        i = j == std::string_view::npos ? rest.size() : j;
        Corner corner;
        if (!ReadCorner(word, corner)) return false;
        m_Corners.push_back(corner);
    }
    return m_Corners.size() >= 3;
}

bool ObjReader::ReadCorner(std::string_view word, Corner& corner) const {
    // "v", "v/vt", "v//vn" or "v/vt/vn", counted from 1.
    int* slots[3] = {&corner.V, &corner.Vt, &corner.Vn};
    size_t counts[3] = {m_Positions.size(), m_Uvs.size(), m_Normals.size()};
    for (int k = 0; k < 3 && !word.empty(); ++k) {
        size_t slash = word.find('/');
        std::string_view part = word.substr(0, slash);
        word = slash == std::string_view::npos ? std::string_view() : word.substr(slash + 1);
        if (part.empty()) continue;
        int n = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        int index = n > 0 ? n - 1 : int(counts[k]) + n; // negative indices count back from the last
        if (ec != std::errc() || end != part.data() + part.size() || n == 0 || index < 0 || index >= int(counts[k]))
            return false;
        *slots[k] = index;
    }
    return corner.V >= 0;
}

void ObjReader::AddFace() {
    for (size_t k = 1; k + 1 < m_Corners.size(); ++k) {
        // Mirroring turns the file's counter-clockwise fronts clockwise; reversing the corners keeps each face
        // looking the way it did in the modelling tool.
        const Corner* tri[3] = {&m_Corners[0], &m_Corners[k + 1], &m_Corners[k]};
        auto uv = [this](const Corner* c) { return c->Vt >= 0 ? m_Uvs[size_t(c->Vt)] : Vector2(0.0f); };
        size_t before = m_Mesh.Positions.size();
        m_Builder.Triangle(m_Positions[size_t(tri[0]->V)], m_Positions[size_t(tri[1]->V)],
                           m_Positions[size_t(tri[2]->V)], uv(tri[0]), uv(tri[1]), uv(tri[2]), nullptr);
        // Normals from the file win over the facet normal (a model may be smooth on purpose).
        for (size_t c = 0; c < 3 && before + c < m_Mesh.Positions.size(); ++c) {
            if (tri[c]->Vn >= 0) m_Mesh.Normals[before + c] = m_Normals[size_t(tri[c]->Vn)];
        }
    }
}

void ObjReader::Error(const std::string& what) {
    if (!m_Reported) Log::Error(m_Source + ": line " + std::to_string(m_Line) + ": " + what);
    m_Reported = true;
}

int ObjReader::Numbers(std::string_view rest, float* out, int count) {
    int found = 0;
    const char* p = rest.data();
    const char* end = rest.data() + rest.size();
    while (found < count) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        if (p >= end) break;
        auto [next, ec] = std::from_chars(p, end, out[found]);
        if (ec != std::errc() || !std::isfinite(out[found])) return -1;
        p = next;
        ++found;
    }
    return found;
}
} // namespace

std::unique_ptr<Mesh> Mesh::ParseObj(std::string_view text, const std::string& source) {
    auto mesh = std::make_unique<Mesh>();
    ObjReader(*mesh, source).Read(text);
    if (mesh->Indices.empty()) return nullptr;
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace engine

// The shape factories. Faces are built from quads given bottom-left, bottom-right, top-right,
// top-left as seen from outside, which fixes the winding in one place.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

struct ShapeBuilder {
    Mesh& mesh;

    uint32_t Vertex(Vector3 p, Vector3 n, Vector2 t) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(n);
        mesh.uv.push_back(t);
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    }
    void Quad(uint32_t bl, uint32_t br, uint32_t tr, uint32_t tl) {
        Triangle(bl, br, tr);
        Triangle(bl, tr, tl);
    }
    // A flat rectangle around `centre` spanning +-right and +-up (as seen from its front), mapped 0..1.
    void Face(Vector3 centre, Vector3 right, Vector3 up, Vector3 normal) {
        uint32_t bl = Vertex(centre - right - up, normal, {0, 0});
        uint32_t br = Vertex(centre + right - up, normal, {1, 0});
        uint32_t tr = Vertex(centre + right + up, normal, {1, 1});
        uint32_t tl = Vertex(centre - right + up, normal, {0, 1});
        Quad(bl, br, tr, tl);
    }
};

// The "up" direction of a box face's texture: +Y for side faces, forward for top and bottom.
Vector3 FaceUp(Vector3 n) {
    return std::fabs(n.y) > 0.5f ? Vector3(0, 0, n.y > 0 ? 1.0f : -1.0f) : Vec3::up;
}

const Vector3 kFaceNormals[6] = {Vec3::right, Vec3::left, Vec3::up, Vec3::down, Vec3::forward, Vec3::back};

// Turns a shape built along Y onto another axis by a proper rotation, so the winding survives.
Vector3 OntoAxis(Vector3 v, MeshAxis axis) {
    switch (axis) {
    case MeshAxis::X:
        return {v.y, -v.x, v.z};
    case MeshAxis::Z:
        return {v.x, -v.z, v.y};
    case MeshAxis::Y:
        break;
    }
    return v;
}

// The next coarser ring for a round shape of `segments` sides: about 0.6 of them, a multiple of 4
// (so the points at 0, 90, 180 and 270 degrees stay), and never below 8; 0 when there is none.
int CoarserRing(int segments) {
    if (segments <= 8) return 0;
    return std::max(8, static_cast<int>(static_cast<float>(segments) * 0.6f) / 4 * 4);
}

// How far an inscribed ring of `segments` sides strays from its circle of `radius`.
float RingError(float radius, int segments) {
    return radius * (1.0f - std::cos(Mathf::PI / static_cast<float>(segments)));
}

} // namespace

const std::shared_ptr<Mesh>& Mesh::WithinError(const std::shared_ptr<Mesh>& mesh, float allowedError) {
    const std::shared_ptr<Mesh>* pick = &mesh;
    float error = 0.0f;
    while (*pick && (*pick)->lowDetail && error + (*pick)->lowDetailError <= allowedError) {
        error += (*pick)->lowDetailError;
        pick = &(*pick)->lowDetail;
    }
    return *pick;
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(triangles.size())};
    assert(index >= 0 && index < static_cast<int>(subMeshes.size()) && "sub-mesh index out of range");
    return subMeshes[static_cast<size_t>(index)];
}

void Mesh::Apply() {
    if (vertices.empty()) {
        bounds_ = {};
    } else {
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const Vector3& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    lowDetail.reset();
    lowDetailError = 0.0f;
    ++version_;
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    ShapeBuilder b{*mesh};
    Vector3 h = size * 0.5f;
    for (Vector3 n : kFaceNormals) {
        Vector3 up = FaceUp(n);
        Vector3 right = glm::cross(n, up); // as seen from outside the face
        b.Face(n * h, right * h, up * h, n);
    }
    mesh->Apply();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::RoundedBox(Vector3 size, float radius, int segments) {
    Vector3 h = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(segments, 1);
    if (r <= 1e-4f) return Box(size);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "RoundedBox";
    ShapeBuilder b{*mesh};
    Vector3 inner = h - Vector3(r);

    // Grid stops across one face axis from -half to +half: the rounded band at each end gets
    // `segments` steps; the flat middle between them is left out where it has no width.
    auto stopsAlong = [&](float innerHalf) {
        std::vector<float> stops;
        for (int i = 0; i <= segments; ++i)
            stops.push_back(-innerHalf - r * std::cos(0.5f * Mathf::PI * i / segments));
        for (int i = innerHalf > 1e-5f ? 0 : 1; i <= segments; ++i)
            stops.push_back(innerHalf + r * std::sin(0.5f * Mathf::PI * i / segments));
        return stops;
    };

    for (Vector3 n : kFaceNormals) {
        Vector3 up = FaceUp(n);
        Vector3 right = glm::cross(n, up);
        float innerU = glm::dot(glm::abs(right), inner), innerV = glm::dot(glm::abs(up), inner);
        float halfU = glm::dot(glm::abs(right), h), halfV = glm::dot(glm::abs(up), h);
        float depth = glm::dot(glm::abs(n), h);
        std::vector<float> us = stopsAlong(innerU), vs = stopsAlong(innerV);
        uint32_t columns = static_cast<uint32_t>(us.size());
        uint32_t first = static_cast<uint32_t>(mesh->vertices.size());
        for (float sv : vs) {
            for (float su : us) {
                Vector3 onBox = n * depth + right * su + up * sv;
                Vector3 core = glm::clamp(onBox, -inner, inner);
                Vector3 out = onBox - core;
                Vector3 normal = glm::length(out) > 1e-6f ? glm::normalize(out) : n;
                b.Vertex(core + normal * r, normal, {(su + halfU) / (2 * halfU), (sv + halfV) / (2 * halfV)});
            }
        }
        for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (uint32_t i = 0; i + 1 < columns; ++i) {
                uint32_t bl = first + j * columns + i;
                b.Quad(bl, bl + 1, bl + 1 + columns, bl + columns);
            }
        }
    }
    mesh->Apply();
    // Errors count the shading as well as the outline. One step cuts each quarter round into two
    // chords of 45 degrees, which stray by under 0.08 r, but its highlights fall differently across
    // the rounded band; a plain box leaves out the band `r` wide altogether.
    if (segments > 1) {
        mesh->lowDetail = RoundedBox(size, r, 1);
        mesh->lowDetailError = 0.25f * r;
    } else {
        mesh->lowDetail = Box(size);
        mesh->lowDetailError = r;
    }
    return mesh;
}

namespace {

// A cone without stand-ins; Cone and Cylinder add their own.
std::shared_ptr<Mesh> ConeShape(float bottomRadius, float topRadius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cone";
    ShapeBuilder b{*mesh};
    segments = std::max(segments, 3);
    float hh = height * 0.5f;
    float rb = std::max(bottomRadius, 0.0f), rt = std::max(topRadius, 0.0f);
    float slope = height > 0 ? (rb - rt) / height : 0.0f;

    // Side: angle grows towards the right as seen from outside.
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
        Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        Vector3 n0 = glm::normalize(d0 + Vector3(0, slope, 0)),
                n1 = glm::normalize(d1 + Vector3(0, slope, 0));
        float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        uint32_t bl = b.Vertex(d0 * rb + Vector3(0, -hh, 0), n0, {u0, 0});
        uint32_t br = b.Vertex(d1 * rb + Vector3(0, -hh, 0), n1, {u1, 0});
        uint32_t tr = b.Vertex(d1 * rt + Vector3(0, hh, 0), n1, {u1, 1});
        uint32_t tl = b.Vertex(d0 * rt + Vector3(0, hh, 0), n0, {u0, 1});
        if (rt > 0)
            b.Quad(bl, br, tr, tl);
        else
            b.Triangle(bl, br, tr);
    }
    // Caps: fans around a centre; the bottom one runs the other way round.
    for (int side = 0; side < 2; ++side) {
        float y = side == 0 ? hh : -hh;
        float r = side == 0 ? rt : rb;
        if (r <= 0) continue;
        Vector3 n = side == 0 ? Vec3::up : Vec3::down;
        uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t ring = static_cast<uint32_t>(mesh->vertices.size());
        for (int i = 0; i < segments; ++i) {
            float a = 2 * Mathf::PI * i / segments;
            float c = std::cos(a), s = std::sin(a);
            b.Vertex({c * r, y, s * r}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int i = 0; i < segments; ++i) {
            uint32_t p0 = ring + static_cast<uint32_t>(i),
                     p1 = ring + static_cast<uint32_t>((i + 1) % segments);
            if (side == 0)
                b.Triangle(centre, p0, p1);
            else
                b.Triangle(centre, p1, p0);
        }
    }
    mesh->Apply();
    return mesh;
}

} // namespace

std::shared_ptr<Mesh> Mesh::Cone(float bottomRadius, float topRadius, float height, int segments) {
    auto mesh = ConeShape(bottomRadius, topRadius, height, segments);
    if (int coarser = CoarserRing(std::max(segments, 3))) {
        mesh->lowDetail = Cone(bottomRadius, topRadius, height, coarser);
        mesh->lowDetailError = RingError(std::max(bottomRadius, topRadius), coarser);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, MeshAxis axis) {
    auto mesh = ConeShape(radius, radius, height, segments);
    mesh->name = "Cylinder";
    if (axis != MeshAxis::Y) {
        for (Vector3& v : mesh->vertices)
            v = OntoAxis(v, axis);
        for (Vector3& n : mesh->normals)
            n = OntoAxis(n, axis);
        mesh->Apply();
    }
    if (int coarser = CoarserRing(std::max(segments, 3))) {
        mesh->lowDetail = Cylinder(radius, height, coarser, axis);
        mesh->lowDetailError = RingError(radius, coarser);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    ShapeBuilder b{*mesh};
    // Seen from above with forward as the picture's top, right is +X.
    b.Face(Vec3::zero, Vec3::right * (width * 0.5f), Vec3::forward * (depth * 0.5f), Vec3::up);
    mesh->Apply();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    ShapeBuilder b{*mesh};
    b.Face(Vec3::zero, Vec3::right * (width * 0.5f), Vec3::up * (height * 0.5f), Vec3::back);
    mesh->Apply();
    return mesh;
}

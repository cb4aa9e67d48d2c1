// Interleaves position, normal and texture coordinate per vertex (32 bytes) for upload.
#include "platform/render/GlMeshCache.h"

#include "platform/render/Mesh.h"

#include <vector>

// Keeps a vertex array, a vertex buffer and an index buffer per mesh, keyed by the mesh's address.
// Get uploads on a miss or a changed version; the caller then binds the vertex array, aims its
// instance columns with BindInstances and draws. Collect drops entries whose mesh has died and the
// destructor frees the rest, so the GL context must outlive the cache.
GlMeshCache::~GlMeshCache() {
    for (auto& [key, m] : meshes_)
        Free(m);
}

void GlMeshCache::Free(GpuMesh& m) {
    gl.DeleteVertexArrays(1, &m.vao);
    gl.DeleteBuffers(1, &m.vertexBuffer);
    gl.DeleteBuffers(1, &m.indexBuffer);
    m = {};
}

const GlMeshCache::GpuMesh& GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& m = meshes_[mesh.get()];
    // The address alone proves nothing, as a new mesh may be allocated where a dead one lay; the
    // weak pointer tells them apart.
    if (m.vao && m.version == mesh->version() && m.source.lock() == mesh) return m;
    if (m.vao) Free(m);

    size_t count = mesh->vertices.size();
    std::vector<float> interleaved(count * 8, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        float* v = &interleaved[i * 8];
        v[0] = mesh->vertices[i].x;
        v[1] = mesh->vertices[i].y;
        v[2] = mesh->vertices[i].z;
        // Normals and texture coordinates may be shorter than the vertices; what is missing stays
        // 0.
        if (i < mesh->normals.size()) {
            v[3] = mesh->normals[i].x;
            v[4] = mesh->normals[i].y;
            v[5] = mesh->normals[i].z;
        }
        if (i < mesh->uv.size()) {
            v[6] = mesh->uv[i].x;
            v[7] = mesh->uv[i].y;
        }
    }
    gl.GenVertexArrays(1, &m.vao);
    gl.BindVertexArray(m.vao);
    gl.GenBuffers(1, &m.vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                  interleaved.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    gl.EnableVertexAttribArray(kPosition);
    gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.EnableVertexAttribArray(kNormal);
    gl.VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(3 * sizeof(float)));
    gl.EnableVertexAttribArray(kUv);
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // A matrix attribute fills four slots, one per column; divisor 1 advances them per instance
    // instead of per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        gl.EnableVertexAttribArray(kModel + c);
        gl.VertexAttribDivisor(kModel + c, 1);
    }
    gl.GenBuffers(1, &m.indexBuffer);
    // The vertex array records this binding, so it must still be bound here.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(uint32_t)),
                  mesh->triangles.data(), GL_STATIC_DRAW);
    gl.BindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(mesh->triangles.size());
    m.version = mesh->version();
    m.source = mesh;
    return m;
}

void GlMeshCache::BindInstances(GLuint instanceBuffer, size_t byteOffset) {
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // With byteOffset 128, column 2 starts at 128 + 2 * 16 = 160, and the next instance's at 224.
    for (GLuint c = 0; c < 4; ++c)
        gl.VertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                               reinterpret_cast<void*>(byteOffset + c * 4 * sizeof(float)));
}

void GlMeshCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

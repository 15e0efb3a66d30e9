/*
 * Decodes a mesh entry, made of counts in the description and one packed block of data, into a
 * Mesh. Parse does all the checking and fills a temporary structure, which Make's two callbacks
 * then move into a new mesh or an existing one. Assign performs no checks of its own, so the
 * validation here is what keeps the indices valid.
 */
#include "stage/render/MeshReader.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/render/Mesh.h"
#include "stage/render/detail/Descriptor.h"

namespace Stage
{

namespace
{
struct MeshData
{
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uv;
    std::vector<int> Triangles;
};

MeshData Parse(const AssetReadContext& context)
{
    detail::Descriptor descriptor(context, "Mesh", "mesh");
    const pugi::xml_node root = descriptor.Root;
    const std::uint64_t vertices = descriptor.Count(root, "vertices");
    const std::uint64_t triangles = descriptor.Count(root, "triangles");
    // These attributes are optional, and a missing one counts as 0, which means that the data has
    // no such section.
    const std::uint64_t normals = root.attribute("normals") ? descriptor.Count(root, "normals") : 0;
    const std::uint64_t uv = root.attribute("uv") ? descriptor.Count(root, "uv") : 0;
    if ((normals != 0 && normals != vertices) || (uv != 0 && uv != vertices))
    {
        descriptor.Fail("normals and uv must be absent or one per vertex");
    }
    if (triangles % 3 != 0)
    {
        descriptor.Fail("the triangle index count is not a multiple of 3");
    }
    // Counts come from an int attribute each, so the sum cannot overflow 64 bits.
    const std::uint64_t words = vertices * 3 + normals * 3 + uv * 2 + triangles;
    // Every value takes 4 bytes. For 3 vertices with normals and uv and 3 indices, that is 9 + 9 +
    // 6 + 3 = 27 words, or 108 bytes. This exact match is what keeps all the reads below inside
    // the block.
    if (descriptor.Blob.size() != words * 4)
    {
        descriptor.Fail(std::to_string(descriptor.Blob.size()) + " bytes of data where the counts need " +
                        std::to_string(words * 4));
    }
    MeshData mesh;
    std::size_t at = 0;
    // One cursor, counted in words, runs through all sections, so the loops must stay in the order
    // of the data: vertices, normals, uv, indices.
    auto next = [&] { return detail::FloatAt(descriptor.Blob, at++); };
    mesh.Vertices.reserve(vertices);
    for (std::uint64_t i = 0; i < vertices; ++i)
    {
        const float x = next();
        const float y = next();
        const float z = next();
        mesh.Vertices.push_back({x, y, z});
    }
    for (std::uint64_t i = 0; i < normals; ++i)
    {
        const float x = next();
        const float y = next();
        const float z = next();
        mesh.Normals.push_back({x, y, z});
    }
    for (std::uint64_t i = 0; i < uv; ++i)
    {
        const float x = next();
        const float y = next();
        mesh.Uv.push_back({x, y});
    }
    mesh.Triangles.reserve(triangles);
    for (std::uint64_t i = 0; i < triangles; ++i)
    {
        // Read as signed, so a word above 2147483647 turns negative and is refused below.
        const auto index = static_cast<std::int32_t>(detail::WordAt(descriptor.Blob, at++));
        // The sign is tested first, because a negative index cast to unsigned would become a huge
        // number and say nothing useful by itself.
        if (index < 0 || static_cast<std::uint64_t>(index) >= vertices)
        {
            descriptor.Fail("triangle index " + std::to_string(index) + " out of range for " +
                            std::to_string(vertices) + " vertices");
        }
        mesh.Triangles.push_back(index);
    }
    return mesh;
}
} // namespace

AssetReader MeshReader::Make()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        // Parsing comes before Create, so a rejected entry does not leave an empty mesh in the
        // registry.
        MeshData data = Parse(context);
        auto mesh = AssetRegistry::Create<Mesh>();
        mesh->SetName(std::string(context.ShortName));
        mesh->Assign(std::move(data.Vertices), std::move(data.Normals), std::move(data.Uv), std::move(data.Triangles));
        return AssetReadResult{mesh, {}};
    };
    reader.Restore = [](const AssetReadContext& context, Asset& existing)
    {
        MeshData data = Parse(context);
        // Refills the same object, so existing pointers to it see the data again; its name is left
        // alone. The cast is unchecked and requires that existing really is a Mesh. Assign also
        // recomputes the bounds and raises the version.
        static_cast<Mesh&>(existing).Assign(std::move(data.Vertices), std::move(data.Normals), std::move(data.Uv),
                                            std::move(data.Triangles));
    };
    return reader;
}

} // namespace Stage

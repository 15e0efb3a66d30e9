/*
 * Turns a folder of loose files into the bytes of one bundle, throwing BundleError at the first
 * input it refuses. Pack walks the folder and picks each file's type and entry path by suffix,
 * pairs sprite tables with images, sorts, checks for clashes and applies bundle.order. After that
 * it reads the sources, converts them through the matching helper and hands the payloads to a
 * BundleWriter. The converter is not stored with the source but chosen again by suffix, so the
 * tests in the walk and in the packing loop have to agree.
 */
#include "stage/bundle/BundlePacker.h"

#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/BundleWriter.h"
#include "stage/bundle/InvariantText.h"
#include "stage/render/ImageCodec.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

namespace Stage
{

namespace
{
namespace fs = std::filesystem;

// One file that becomes an entry. File is opened, Relative serves messages and suffix tests, and
// EntryPath is the name given to the bundle. The last two differ for described files, where
// "Hero.mat.xml" is stored as "Hero.mat".
struct Source
{
    std::string Relative; // as found, '/'-separated
    fs::path File;
    std::string EntryPath;
    AssetType Type = AssetType::TextAsset;
};

// The size test comes first so that the subtraction cannot wrap. Case is ignored, so "A.PNG" ends
// with ".png".
bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           BundleFormat::EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::vector<std::uint8_t> ReadAll(const fs::path& file, const std::string& relative)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw BundleError("\"" + relative + "\": cannot read the file");
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Being noreturn, it lets callers use a checked value right after the call without a return of
// their own.
[[noreturn]] void Refuse(const std::string& relative, const std::string& why)
{
    throw BundleError("\"" + relative + "\": " + why);
}

// A null rootName skips the root check. The document keeps its own copy of the text, so a caller
// may pass a temporary buffer, as PackImage does.
pugi::xml_document ParseXml(const std::vector<std::uint8_t>& bytes, const std::string& relative, const char* rootName)
{
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed)
    {
        Refuse(relative, std::string("descriptor does not parse: ") + parsed.description() + " at byte " +
                             std::to_string(parsed.offset));
    }
    if (rootName != nullptr && !doc.child(rootName))
    {
        Refuse(relative, std::string("descriptor root element must be <") + rootName + ">");
    }
    return doc;
}

// Raw format adds no indentation or line breaks, which keeps generated descriptors compact.
std::string Print(const pugi::xml_node& node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Ties a file suffix to its asset type and to the root element the descriptor must have.
struct TypeRule
{
    std::string_view Suffix;
    AssetType Type;
    const char* Root;
};

// The first matching row wins. Every suffix ends in ".xml" because Pack cuts the last four
// characters to form the entry path; a row with another ending would lose the wrong ones.
constexpr TypeRule DescribedRules[] = {
    {".tex.xml", AssetType::Texture2D, "Texture"},
    {".clip.xml", AssetType::AudioClip, "AudioClip"},
    {".anim.xml", AssetType::AnimationClip, "AnimationClip"},
    {".mat.xml", AssetType::Material, "Material"},
    {".shader.xml", AssetType::Shader, "Shader"},
    {".mesh.xml", AssetType::Mesh, "Mesh"},
    {".font.xml", AssetType::Font, "Font"},
    {".prefab.xml", AssetType::Prefab, "Prefab"},
    {".cubemap.xml", AssetType::Cubemap, "Cubemap"},
};

// Null means that no row matches, which leaves a plain "Items.xml" to be packed as text.
const TypeRule* DescribedRuleFor(std::string_view relative)
{
    for (const TypeRule& rule : DescribedRules)
    {
        if (EndsWith(relative, rule.Suffix))
        {
            return &rule;
        }
    }
    return nullptr;
}

bool IsImage(std::string_view relative)
{
    return EndsWith(relative, ".png") || EndsWith(relative, ".jpg") || EndsWith(relative, ".jpeg");
}

void AppendLe(std::vector<std::uint8_t>& out, const void* data, std::size_t size)
{
    // Little-endian hosts only write their own representation.
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// ---- textures ----

std::vector<std::uint8_t> PackImage(const Source& source, const std::vector<std::uint8_t>& bytes,
                                    const fs::path& sidecar, const std::string& sidecarRelative)
{
    int width = 0;
    int height = 0;
    std::string error;
    // Supplies the width and height for the descriptor without decoding the pixels.
    if (!ImageCodec::Probe(bytes, width, height, error))
    {
        Refuse(source.Relative, "unreadable image: " + error);
    }
    // Decode once to be sure the whole image reads, not only its header.
    ImageCodec::Image image;
    if (!ImageCodec::Decode(bytes, image, error))
    {
        Refuse(source.Relative, "unreadable image: " + error);
    }
    pugi::xml_document descriptor;
    pugi::xml_node root = descriptor.append_child("Texture");
    root.append_attribute("width") = width;
    root.append_attribute("height") = height;
    root.append_attribute("encoding") = EndsWith(source.Relative, ".png") ? "png" : "jpeg";
    root.append_attribute("readable") = "true";
    if (!sidecar.empty())
    {
        // The Sprite elements are copied as they stand, in file order, and their attributes are
        // not checked here. Other children of Sprites are left out.
        pugi::xml_document sprites = ParseXml(ReadAll(sidecar, sidecarRelative), sidecarRelative, "Sprites");
        for (pugi::xml_node sprite : sprites.child("Sprites").children("Sprite"))
        {
            root.append_copy(sprite);
        }
    }
    // The blob is the image file as read, still encoded; the decoded pixels are dropped.
    return BundleFormat::MakeDescribedPayload(Print(descriptor), bytes);
}

// ---- audio ----

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int size)
{
    // Joins up to 4 bytes, lowest first: 44 AC 00 00 gives 44100. There is no bounds check, so the
    // caller makes sure that at + size lies within the buffer.
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
    {
        v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return v;
}

// Walks the RIFF chunks, noting the sample format and where the samples lie, then stores the
// samples behind a generated descriptor. The format and data chunks may come in either order,
// since they are combined after the walk.
std::vector<std::uint8_t> PackWav(const Source& source, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        Refuse(source.Relative, "not a RIFF WAVE file");
    }
    std::size_t at = 12;
    std::uint32_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint32_t bits = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    while (at + 8 <= bytes.size())
    {
        std::uint32_t size = Le(bytes, at + 4, 4);
        std::size_t body = at + 8;
        // The loop condition guarantees that body is at most bytes.size(), so this subtraction
        // cannot wrap. Past this check the whole chunk is readable.
        if (size > bytes.size() - body)
        {
            Refuse(source.Relative, "truncated WAVE chunk");
        }
        // The 16 bytes cover the fields read below, the last being the bit depth at offsets 14 and
        // 15. A shorter format chunk is passed over like an unknown one.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16)
        {
            if (Le(bytes, body, 2) != 1)
            {
                Refuse(source.Relative, "only PCM WAVE files are supported");
            }
            channels = Le(bytes, body + 2, 2);
            frequency = Le(bytes, body + 4, 4);
            bits = Le(bytes, body + 14, 2);
            haveFormat = true;
        }
        else if (std::memcmp(bytes.data() + at, "data", 4) == 0)
        {
            data = bytes.data() + body;
            dataSize = size;
        }
        // Chunks are padded to an even length that size does not count, so a 5-byte body advances
        // by 6. The pad may put the position past the end, which simply ends the loop.
        at = body + size + (size & 1);
    }
    if (!haveFormat || data == nullptr)
    {
        Refuse(source.Relative, "WAVE file without format or data");
    }
    // Besides limiting the formats, this keeps frameBytes from being zero in the division below.
    if ((bits != 8 && bits != 16) || channels == 0 || channels > 8 || frequency == 0)
    {
        Refuse(source.Relative, "WAVE must be 8- or 16-bit PCM with 1-8 channels");
    }
    // Bytes after the last whole frame are cut. With 16-bit stereo a frame is 4 bytes, so 10 data
    // bytes make 2 frames and an 8-byte sample blob.
    std::size_t frameBytes = channels * (bits / 8);
    std::size_t frames = dataSize / frameBytes;
    pugi::xml_document descriptor;
    pugi::xml_node root = descriptor.append_child("AudioClip");
    root.append_attribute("frequency") = frequency;
    root.append_attribute("channels") = channels;
    root.append_attribute("frames") = static_cast<unsigned long long>(frames);
    root.append_attribute("encoding") = bits == 8 ? "pcm8" : "pcm16";
    return BundleFormat::MakeDescribedPayload(Print(descriptor),
                                              std::span<const std::uint8_t>(data, frames * frameBytes));
}

// ---- meshes ----

struct MeshData
{
    // Flat arrays: three floats per vertex or normal, two per uv, and one 0-based vertex index per
    // triangle corner. Normals and Uv stay empty when the mesh has none.
    std::vector<float> Vertices;
    std::vector<float> Normals;
    std::vector<float> Uv;
    std::vector<std::int32_t> Triangles;
};

// Writes the counts to the descriptor and the arrays to the blob as vertices, normals, uv,
// indices. The blob has no separators, so the counts are what locates each array, and the order is
// part of the format. The triangles attribute counts indices, not triangles: two triangles give 6.
std::vector<std::uint8_t> PackMesh(const MeshData& mesh)
{
    pugi::xml_document descriptor;
    pugi::xml_node root = descriptor.append_child("Mesh");
    root.append_attribute("vertices") = static_cast<unsigned long long>(mesh.Vertices.size() / 3);
    root.append_attribute("triangles") = static_cast<unsigned long long>(mesh.Triangles.size());
    root.append_attribute("normals") = static_cast<unsigned long long>(mesh.Normals.size() / 3);
    root.append_attribute("uv") = static_cast<unsigned long long>(mesh.Uv.size() / 2);
    std::vector<std::uint8_t> blob;
    AppendLe(blob, mesh.Vertices.data(), mesh.Vertices.size() * sizeof(float));
    AppendLe(blob, mesh.Normals.data(), mesh.Normals.size() * sizeof(float));
    AppendLe(blob, mesh.Uv.data(), mesh.Uv.size() * sizeof(float));
    AppendLe(blob, mesh.Triangles.data(), mesh.Triangles.size() * sizeof(std::int32_t));
    return BundleFormat::MakeDescribedPayload(Print(descriptor), blob);
}

// Both mesh sources pass through here before PackMesh, which divides the array sizes without
// looking for mismatches.
void CheckMesh(const Source& source, const MeshData& mesh)
{
    std::size_t count = mesh.Vertices.size() / 3;
    if (mesh.Triangles.size() % 3 != 0)
    {
        Refuse(source.Relative, "triangle index count is not a multiple of 3");
    }
    for (std::int32_t index : mesh.Triangles)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= count)
        {
            Refuse(source.Relative, "triangle index " + std::to_string(index) + " outside the vertices");
        }
    }
    // An empty array means the attribute is absent. With 4 vertices, normals hold 0 or 12 floats
    // and uv 0 or 8.
    if ((!mesh.Normals.empty() && mesh.Normals.size() / 3 != count) ||
        (!mesh.Uv.empty() && mesh.Uv.size() / 2 != count))
    {
        Refuse(source.Relative, "normals and uv must be absent or one per vertex");
    }
}

// Whitespace-separated tuples of `arity` comma-separated floats.
std::vector<float> ReadTuples(const Source& source, const char* what, std::string_view text, std::size_t arity)
{
    // With arity 3, "0,0,1 1,0,0" gives six floats in reading order. Blank text gives an empty
    // result.
    std::vector<float> out;
    std::istringstream in{std::string(text)};
    std::string tuple;
    while (in >> tuple)
    {
        auto values = InvariantText::ParseFloats(tuple, arity);
        if (!values)
        {
            Refuse(source.Relative, std::string("bad ") + what + " value \"" + tuple + "\"");
        }
        out.insert(out.end(), values->begin(), values->end());
    }
    return out;
}

std::vector<std::uint8_t> PackMeshXml(const Source& source, const pugi::xml_document& doc)
{
    pugi::xml_node root = doc.child("Mesh");
    MeshData mesh;
    // child_value returns an empty string for a missing element, so absent normals or uv come out
    // as empty arrays, which CheckMesh accepts.
    mesh.Vertices = ReadTuples(source, "vertex", root.child_value("Vertices"), 3);
    mesh.Normals = ReadTuples(source, "normal", root.child_value("Normals"), 3);
    mesh.Uv = ReadTuples(source, "uv", root.child_value("Uv"), 2);
    std::string triangles = root.child_value("Triangles");
    // Commas and blanks then separate alike, so "0,1,2 2,3,0" reads as six indices. The grouping
    // in the text does not matter, only the total.
    std::replace(triangles.begin(), triangles.end(), ',', ' ');
    std::istringstream in(triangles);
    std::string token;
    while (in >> token)
    {
        auto index = InvariantText::ParseInt(token);
        if (!index)
        {
            Refuse(source.Relative, "bad triangle index \"" + token + "\"");
        }
        mesh.Triangles.push_back(*index);
    }
    CheckMesh(source, mesh);
    return PackMesh(mesh);
}

// Works in two stages. The line loop collects positions, uvs, normals and faces and skips other
// kinds of line; the corners are then merged into vertices, because an OBJ corner indexes each
// attribute separately while the output has one index for all. The merge has to wait for the last
// line, since a single corner without a uv or normal changes how all vertices are keyed.
std::vector<std::uint8_t> PackObj(const Source& source, const std::vector<std::uint8_t>& bytes)
{
    std::vector<float> positions;
    std::vector<float> texcoords;
    std::vector<float> normals;
    struct Corner
    {
        // 1-based indices into positions, texcoords and normals, with 0 for a field the corner
        // leaves out. Comparing all three fields makes Corner usable as a map key.
        int V;
        int T;
        int N;
        bool operator<(const Corner& o) const { return V != o.V ? V < o.V : (T != o.T ? T < o.T : N < o.N); }
    };
    std::vector<std::vector<Corner>> faces;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    int lineNumber = 0;
    // Takes lineNumber by reference and so reports the line being read at the time. Refuse throws,
    // so code after a call to this lambda runs only when the check passed.
    auto bad = [&source, &lineNumber](const std::string& why)
    { Refuse(source.Relative, why + " on line " + std::to_string(lineNumber)); };
    auto readFloats = [&bad](std::istringstream& words, std::size_t count, std::vector<float>& out)
    {
        // Values beyond count are ignored, such as a fourth number on a "v" line. If the line ends
        // early, word stays empty and goes to the parser that way.
        for (std::size_t i = 0; i < count; ++i)
        {
            std::string word;
            words >> word;
            auto value = InvariantText::ParseFloat(word);
            if (!value)
            {
                bad("bad number \"" + word + "\"");
            }
            out.push_back(*value);
        }
    };
    while (std::getline(in, line))
    {
        ++lineNumber;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v")
        {
            readFloats(words, 3, positions);
        }
        else if (kind == "vt")
        {
            readFloats(words, 2, texcoords);
        }
        else if (kind == "vn")
        {
            readFloats(words, 3, normals);
        }
        else if (kind == "f")
        {
            std::vector<Corner> face;
            std::string word;
            while (words >> word)
            {
                Corner corner{0, 0, 0};
                int* fields[3] = {&corner.V, &corner.T, &corner.N};
                std::size_t start = 0;
                // Splits the corner at its slashes: "7//3" sets V to 7 and N to 3 and leaves T at
                // 0. For "7/" start reaches the word's size, and the empty part is skipped. A
                // fourth field is ignored.
                for (int field = 0; field < 3 && start <= word.size(); ++field)
                {
                    std::size_t slash = word.find('/', start);
                    std::string part =
                        word.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                    if (!part.empty())
                    {
                        auto index = InvariantText::ParseInt(part);
                        if (!index || *index == 0)
                        {
                            bad("bad face index \"" + word + "\"");
                        }
                        // Counts what has been read so far, so a face can refer only to values
                        // from lines above it. This is also why indices are resolved here and not
                        // after the loop.
                        std::size_t available = field == 0 ? positions.size() / 3
                                                           : (field == 1 ? texcoords.size() / 2 : normals.size() / 3);
                        // Negative indices count back from the latest value: with 8 positions, -1
                        // resolves to 8 and -8 to 1, while -9 gives 0 and is refused.
                        int resolved = *index > 0 ? *index : static_cast<int>(available) + *index + 1;
                        if (resolved <= 0 || static_cast<std::size_t>(resolved) > available)
                        {
                            bad("face index \"" + word + "\" out of range");
                        }
                        *fields[field] = resolved;
                    }
                    if (slash == std::string::npos)
                    {
                        break;
                    }
                    start = slash + 1;
                }
                if (corner.V == 0)
                {
                    bad("face corner without a position");
                }
                face.push_back(corner);
            }
            if (face.size() < 3)
            {
                bad("face with fewer than 3 corners");
            }
            faces.push_back(std::move(face));
        }
    }
    // Uv and normals are kept only if every corner of every face has them, because CheckMesh wants
    // none or one per vertex. One corner without a uv drops uv for the whole mesh.
    bool allUv = true;
    bool allNormals = true;
    for (const auto& face : faces)
    {
        for (const Corner& c : face)
        {
            allUv = allUv && c.T != 0;
            allNormals = allNormals && c.N != 0;
        }
    }
    MeshData mesh;
    std::map<Corner, std::int32_t> corners;
    // Returns the output index for a corner, adding the vertex on first use. Vertices are thus
    // numbered by first appearance, and positions that no face names are left out.
    auto vertexOf = [&](const Corner& c)
    {
        // Dropped attributes are zeroed in the key so that corners differing only in them share a
        // vertex: without normals, 1/2/3 and 1/2/4 become one.
        Corner key{c.V, allUv ? c.T : 0, allNormals ? c.N : 0};
        auto found = corners.find(key);
        if (found != corners.end())
        {
            return found->second;
        }
        auto index = static_cast<std::int32_t>(mesh.Vertices.size() / 3);
        // From a 1-based index to an offset in floats: V = 3 starts at element 6.
        auto p = static_cast<std::size_t>(key.V - 1) * 3;
        mesh.Vertices.insert(mesh.Vertices.end(), positions.begin() + static_cast<long>(p),
                             positions.begin() + static_cast<long>(p + 3));
        if (allUv)
        {
            auto t = static_cast<std::size_t>(key.T - 1) * 2;
            mesh.Uv.insert(mesh.Uv.end(), texcoords.begin() + static_cast<long>(t),
                           texcoords.begin() + static_cast<long>(t + 2));
        }
        if (allNormals)
        {
            auto n = static_cast<std::size_t>(key.N - 1) * 3;
            mesh.Normals.insert(mesh.Normals.end(), normals.begin() + static_cast<long>(n),
                                normals.begin() + static_cast<long>(n + 3));
        }
        corners.emplace(key, index);
        return index;
    };
    for (const auto& face : faces)
    {
        // Polygons become triangle fans.
        for (std::size_t i = 1; i + 1 < face.size(); ++i)
        {
            // Every triangle of the fan shares corner 0, so a quad gives 0,1,2 and 0,2,3, and n
            // corners give n - 2 triangles. Separate statements fix the order in which new
            // vertices are numbered.
            mesh.Triangles.push_back(vertexOf(face[0]));
            mesh.Triangles.push_back(vertexOf(face[i]));
            mesh.Triangles.push_back(vertexOf(face[i + 1]));
        }
    }
    CheckMesh(source, mesh);
    return PackMesh(mesh);
}

// ---- order ----

struct OrderLine
{
    // Pattern is held without its final '*', which Prefix records. Number is the 1-based line in
    // the file, kept for the warning about a line that places nothing.
    std::string Pattern;
    bool Prefix = false;
    int Number = 0;
};

std::vector<OrderLine> ReadOrder(const fs::path& file)
{
    std::vector<OrderLine> lines;
    std::vector<std::uint8_t> bytes = ReadAll(file, "bundle.order");
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Counted before blank and '#' lines are skipped, so that numbers agree with the file.
        ++number;
        // The carriage return of a CRLF file has to go before the test for '*', or no line of such
        // a file would count as a prefix.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        {
            line.pop_back();
        }
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
        {
            continue;
        }
        line = line.substr(start);
        OrderLine entry;
        entry.Number = number;
        // The line is not empty here, so back() is valid. A '*' elsewhere is an ordinary
        // character. A line of just "*" leaves an empty pattern, which matches all files not yet
        // placed.
        if (line.back() == '*')
        {
            entry.Prefix = true;
            line.pop_back();
        }
        entry.Pattern = line;
        lines.push_back(std::move(entry));
    }
    return lines;
}

// Takes the name in the bundle or the name on disk, so "Hero.mat" and "Hero.mat.xml" both find the
// file. Unlike asset lookup, the comparison is case-sensitive.
bool OrderMatches(const OrderLine& line, const Source& source)
{
    if (line.Prefix)
    {
        return source.EntryPath.starts_with(line.Pattern) || source.Relative.starts_with(line.Pattern);
    }
    return source.EntryPath == line.Pattern || source.Relative == line.Pattern;
}
} // namespace

// A refused input ends the call with an exception, so a Result comes back only with the complete
// bundle. Its Inputs hold bundle.order first, if present, then the sources in bundle order, an
// image being followed by its sprite table.
BundlePacker::Result BundlePacker::Pack(const std::filesystem::path& sourceDir, const Options& options)
{
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec))
    {
        throw BundleError("\"" + sourceDir.string() + "\": not a folder");
    }
    Result result;
    std::vector<Source> sources;
    std::unordered_map<std::string, std::string> images; // lower-case relative image path -> relative
    std::vector<std::string> sidecars;
    bool haveOrder = false;
    // An error in starting or advancing the walk ends the loop and is thrown after it, so a partly
    // listed folder is not packed.
    for (auto it = fs::recursive_directory_iterator(sourceDir, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        if (!it->is_regular_file())
        {
            continue;
        }
        // generic_string separates with '/' on every platform, as entry paths require.
        std::string relative = fs::relative(it->path(), sourceDir).generic_string();
        for (char c : relative)
        {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            {
                Refuse(relative, "path is not printable ASCII");
            }
        }
        // Only the file at the top of the folder counts; "UI/bundle.order" would be packed as
        // text.
        if (relative == "bundle.order")
        {
            haveOrder = true;
            continue;
        }
        // Set aside until the walk ends, because the image may be listed after its table. Without
        // the continue, the table would become a text entry of its own.
        if (EndsWith(relative, ".sprites.xml"))
        {
            sidecars.push_back(relative);
            continue;
        }
        Source source;
        source.Relative = relative;
        source.File = it->path();
        source.EntryPath = relative;
        // A file that fits none of these branches keeps the default type, TextAsset, and is stored
        // as it is.
        if (const TypeRule* rule = DescribedRuleFor(relative))
        {
            source.Type = rule->Type;
            source.EntryPath = relative.substr(0, relative.size() - 4);
        }
        else if (IsImage(relative))
        {
            source.Type = AssetType::Texture2D;
            images[BundleFormat::ToLowerAscii(relative)] = relative;
        }
        else if (EndsWith(relative, ".wav"))
        {
            source.Type = AssetType::AudioClip;
        }
        else if (EndsWith(relative, ".obj"))
        {
            source.Type = AssetType::Mesh;
        }
        sources.push_back(std::move(source));
    }
    if (ec)
    {
        throw BundleError("\"" + sourceDir.string() + "\": cannot list the folder: " + ec.message());
    }
    std::unordered_map<std::string, std::string> sidecarOf; // image relative -> sidecar relative
    for (const std::string& sidecar : sidecars)
    {
        // "UI/Icons.png.sprites.xml" belongs to "UI/Icons.png". The image is looked up in lower
        // case, but the result is stored under its spelling on disk, the key the packing loop
        // uses.
        std::string image = sidecar.substr(0, sidecar.size() - std::string_view(".sprites.xml").size());
        auto found = images.find(BundleFormat::ToLowerAscii(image));
        if (found == images.end())
        {
            Refuse(sidecar, "sprite table without its image");
        }
        sidecarOf[found->second] = sidecar;
    }

    // Directory order is unspecified, so sorting makes the entry order repeatable. The order
    // matters because a lookup returns the first entry that matches.
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.EntryPath < b.EntryPath; });
    std::unordered_map<std::string, std::string> claimed;
    for (const Source& source : sources)
    {
        std::string reason;
        if (!BundleFormat::IsValidPath(source.EntryPath, &reason))
        {
            Refuse(source.Relative, reason);
        }
        // Lower-cased because bundle lookups ignore case. Cutting ".xml" can cause a clash too:
        // "Hero.mat" beside "Hero.mat.xml" is refused.
        auto [it, inserted] = claimed.emplace(BundleFormat::ToLowerAscii(source.EntryPath), source.Relative);
        if (!inserted)
        {
            Refuse(source.Relative, "its entry path clashes with \"" + it->second + "\"");
        }
    }

    if (haveOrder)
    {
        std::vector<OrderLine> lines = ReadOrder(sourceDir / "bundle.order");
        result.Inputs.push_back(sourceDir / "bundle.order");
        std::vector<Source> ordered;
        std::vector<bool> taken(sources.size(), false);
        for (const OrderLine& line : lines)
        {
            bool any = false;
            for (std::size_t i = 0; i < sources.size(); ++i)
            {
                if (!taken[i] && OrderMatches(line, sources[i]))
                {
                    taken[i] = true;
                    any = true;
                    ordered.push_back(sources[i]);
                }
            }
            // This also holds when earlier lines have taken all the files that this one matches.
            if (!any)
            {
                result.Warnings.push_back("bundle.order line " + std::to_string(line.Number) + " (\"" + line.Pattern +
                                          (line.Prefix ? "*" : "") + "\") names no file");
            }
        }
        // Files that no line placed follow at the end, still in sorted order.
        for (std::size_t i = 0; i < sources.size(); ++i)
        {
            if (!taken[i])
            {
                ordered.push_back(sources[i]);
            }
        }
        sources = std::move(ordered);
    }

    BundleWriter writer(options.Name.empty() ? fs::absolute(sourceDir).lexically_normal().filename().string()
                                             : options.Name);
    // A folder given as "data/ui/" has an empty last component after normalising, so the name
    // comes from the parent path, here "ui".
    if (writer.Name().empty())
    {
        writer.SetName(fs::absolute(sourceDir).lexically_normal().parent_path().filename().string());
    }
    writer.SetDeflate(options.Deflate);
    for (const Source& source : sources)
    {
        std::vector<std::uint8_t> bytes = ReadAll(source.File, source.Relative);
        result.Inputs.push_back(source.File);
        std::vector<std::uint8_t> payload;
        if (source.Type == AssetType::TextAsset)
        {
            payload = std::move(bytes);
        }
        else if (IsImage(source.Relative))
        {
            fs::path sidecar;
            std::string sidecarRelative;
            if (auto found = sidecarOf.find(source.Relative); found != sidecarOf.end())
            {
                sidecarRelative = found->second;
                sidecar = sourceDir / sidecarRelative;
                result.Inputs.push_back(sidecar);
            }
            payload = PackImage(source, bytes, sidecar, sidecarRelative);
        }
        else if (EndsWith(source.Relative, ".wav"))
        {
            payload = PackWav(source, bytes);
        }
        else if (EndsWith(source.Relative, ".obj"))
        {
            payload = PackObj(source, bytes);
        }
        else
        {
            // Not null here, because the sources left over got their type from this same lookup. A
            // new suffix added to the walk needs its own branch above, or this pointer would be
            // null when it is used.
            const TypeRule* rule = DescribedRuleFor(source.Relative);
            pugi::xml_document doc = ParseXml(bytes, source.Relative, rule->Root);
            if (rule->Type == AssetType::Mesh)
            {
                payload = PackMeshXml(source, doc);
            }
            else
            {
                if (rule->Type == AssetType::Texture2D)
                {
                    // A missing attribute counts as "none". Other values promise pixels, which
                    // this file cannot supply, as its payload is made without a blob.
                    std::string encoding = doc.child("Texture").attribute("encoding").as_string("none");
                    if (encoding != "none")
                    {
                        Refuse(source.Relative, "a texture descriptor file carries no pixels (encoding \"none\")");
                    }
                }
                // The file's own bytes become the descriptor, comments and spacing included;
                // parsing served only to check them. The view is copied into the payload while
                // bytes is still alive.
                std::string_view descriptor(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                payload = BundleFormat::MakeDescribedPayload(descriptor);
            }
        }
        writer.AddEntry(source.EntryPath, source.Type, std::move(payload));
    }
    result.Bytes = writer.Build();
    return result;
}

} // namespace Stage

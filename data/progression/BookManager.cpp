/*
 * Keeps the skill books by id beside one cost table and answers look-ups in both. A book's Type
 * links the two. Returned pointers lead into the store and must not be kept across ReadData.
 */
#include "data/progression/BookManager.h"

#include <map>
#include <optional>

#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/ClientState.h"

namespace Brannock::Engine::Managers
{
namespace
{

using namespace Templates;
using Utilities::FindRecord;
using Utilities::ReadRecords;

struct BookStore
{
    std::map<std::int32_t, BookData> Books;
    // Empty until a cost document has been parsed, so test it before use.
    std::optional<BookLevelUpCostData> BookLevelUpCost;
};

BookStore& Store()
{
    return Utilities::ClientState::Store<BookStore>();
}

} // namespace

void BookManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    BookStore& store = Store();
    store.Books.clear();
    ReadRecords<BookData>(bundle, "Books", "Book", store.Books, Utilities::RecordID);
    const Utilities::XmlDocumentPtr costs = Utilities::TemplateReader::ReadDocument(bundle, "BookLevelUpCost");
    // Assigned only after Parse has returned: a faulty document leaves the former costs beside the
    // new books.
    store.BookLevelUpCost = BookLevelUpCostData::Parse(costs->document_element());
}

const BookData* BookManager::GetBookData(std::int32_t id)
{
    return FindRecord(Store().Books, id);
}

const BookLevelUpCostData::CostData* BookManager::GetBookLevelUpCostData(std::int32_t id, std::int32_t level)
{
    const BookData* book = GetBookData(id);
    const std::optional<BookLevelUpCostData>& costs = Store().BookLevelUpCost;
    if (book == nullptr || !costs)
    {
        return nullptr;
    }
    // Keyed by Type, not by id: books 7 and 8, both of Type 2, share table 2.
    const auto* table = FindRecord(costs->Books, book->Type);
    return table != nullptr ? FindRecord(table->CostByLevel, level) : nullptr;
}

} // namespace Brannock::Engine::Managers

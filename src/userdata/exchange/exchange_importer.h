/// Stores the objects of a route list file in the user database.
#pragma once

#include <QString>
#include <optional>
#include <set>
#include <vector>

#include "userdata/exchange/exchange_reader.h"
#include "userdata/store/user_database.h"

namespace kestrova {

struct ImportOptions {
    std::set<ExchangeGroup> groups;
    /// The operator chose the file for its route or track: only the first of each is taken, it is named after the file
    /// if need be, and it never replaces another.
    bool interactive = false;

    static ImportOptions OneRoute() { return {{ExchangeGroup::kRoutes}, true}; }
};

struct ImportReport {
    int routes = 0;
    int tracks = 0;
    int symbols = 0;
    int lines = 0;
    int errors = 0;
    int skipped_lines = 0;
    bool unreadable = false;    ///< The file could not be read: nothing was imported, and the counts say nothing.
    std::int32_t route_id = 0;  ///< Of the first route stored.
    QString route_name;
    /// Not stored, because a newer object starts at the same position. Ask the operator, then call Resolve for each.
    std::vector<ExchangeObject> older;

    /// For the box titled "Transferred".
    QString Summary() const;
    /// For the box titled "Import", after an interactive import. The two texts are the language file's. Nothing for a
    /// route snapshot that was read back: the undo that reads it says what it did.
    std::optional<QString> RouteMessage(const QString& path, const QString& imported_text,
                                        const QString& empty_text) const;
};

class ExchangeImporter {
public:
    ExchangeImporter(UserDatabase& database, const Settings& settings) : database_(database), settings_(settings) {}

    /// One transaction: when storing fails, nothing is stored and the report has an error.
    ImportReport ReadRouteExchangeFile(const QString& path, const ImportOptions& options);
    void Resolve(const ExchangeObject& older, bool replace, ImportReport& report);

    /// The file's objects that the options select.
    ExchangeContent Read(const QString& path, const ImportOptions& options) const;

private:
    void InsertUserObject(const ExchangeObject& object, ImportReport& report);
    /// Counts nothing unless it is all kept.
    void Transact(ImportReport& report, const std::function<void(ImportReport&)>& changes);

    UserDatabase& database_;
    const Settings& settings_;
};

/// Stores an object with all that belongs to it, north of any that starts at its position. One that has an id keeps
/// it. Gives the id, or 0 when the object proved too short to keep. Call it inside a transaction.
std::int32_t StoreExchangeObject(UserDatabase& database, const ExchangeObject& object);

}  // namespace kestrova

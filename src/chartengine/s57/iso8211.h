/// Cuts an ISO 8211 file into records and fields: for what GDAL does not tell (catalogues, completeness, all
/// attributes).
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>
#include <vector>

namespace kestrova {

inline constexpr char kUnitTerminator = 0x1F;
inline constexpr char kFieldTerminator = 0x1E;

/// Views into the file's bytes.
struct Iso8211Record {
    struct Field {
        std::string_view tag;
        std::string_view data;  ///< With its terminator.
    };
    std::vector<Field> fields;

    /// Empty when the record has no such field.
    std::string_view Find(std::string_view tag) const;
};

/// The data records. Throws a Refusal that names the file when it is not ISO 8211, or is damaged or cut short.
std::vector<Iso8211Record> ReadIso8211(const QString& file_name, const QByteArray& bytes);

/// Takes subfields from the front of a field. Past its end they are 0 or empty.
class SubfieldReader {
public:
    explicit SubfieldReader(std::string_view field) : rest_(field) {}

    std::size_t Remaining() const { return rest_.size(); }
    std::string_view Fixed(std::size_t size);
    /// Up to the next terminator.
    std::string_view Text();
    /// The same in two-byte characters.
    QString WideText();
    /// Little-endian, of one to four bytes.
    std::uint32_t Unsigned(std::size_t size);

private:
    std::string_view rest_;
};

/// S-57's one-byte texts are ISO 8859-1.
QString FromLatin1(std::string_view text);

}  // namespace kestrova

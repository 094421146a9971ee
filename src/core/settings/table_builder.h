/// The notation in which the setting table is written.
#pragma once

#include <algorithm>
#include <span>
#include <type_traits>
#include <utility>

#include "core/settings/setting_table.h"

namespace kestrova {

/// The rows just added: one, or one for each element of an array. Valid until the next are added.
class SettingRows {
public:
    explicit SettingRows(std::span<Setting> rows) : rows_(rows) {}

    /// The place of the first row in the record; the others follow it. Only a text needs a size.
    SettingRows& At(int offset, Storage storage, int text_size = 0);
    SettingRows& InSecondAt(int offset, Storage storage);

    SettingRows& Saved();
    SettingRows& Format(KeyFormat format);
    /// A missing key gives the field's initial value, whatever the record holds. So it is for all that no record keeps.
    SettingRows& FixedDefault();
    SettingRows& Default(const std::function<double(const Settings&)>& fallback);
    SettingRows& Unit(double (*from_file)(double), double (*to_file)(double) = nullptr);
    SettingRows& MetresUnless(const QString& tenths_marker);
    SettingRows& Limits(int low, int high, std::optional<int> otherwise = {});

private:
    SettingRows& Place(RecordPlace first);

    std::span<Setting> rows_;
};

class SettingTableBuilder {
public:
    void Section(const QString& name, KeyFile file = KeyFile::kSettings);

    /// A field with a key in the current section.
    template <typename T, typename Part>
    SettingRows Key(const QString& name, T Part::*field) {
        return Add({WithKey<T>(Row<T>([field](auto& settings) -> auto& { return settings.*field; }), name)});
    }

    /// The keys `name`_1, `name`_2 and so on.
    template <typename T, std::size_t N, typename Part>
    SettingRows Keys(const QString& name, std::array<T, N> Part::*array, bool first_is_bare = false) {
        std::vector<Setting> rows = ElementRows(array);
        for (std::size_t i = 0; i < N; ++i) {
            rows[i] = WithKey<T>(rows[i], i == 0 && first_is_bare ? name : name + '_' + QString::number(i + 1));
        }
        return Add(std::move(rows));
    }

    /// One key whose text has a '1' or '0' for each of the first `count` flags.
    template <std::size_t N, typename Part>
    SettingRows Switches(const QString& name, std::array<bool, N> Part::*flags, int count, int offset) {
        Field(flags).At(offset, Storage::kByte);
        Setting row;
        row.get = [flags, count](const Settings& settings) {
            QString text;
            for (int i = 0; i < count; ++i) text += (settings.*flags)[i] ? '1' : '0';
            return text;
        };
        row.set = [flags, count](Settings& settings, const SettingValue& value) {
            const auto& text = std::get<QString>(value);
            for (int i = 0; i < count; ++i) (settings.*flags)[i] = i < text.size() && text[i] == '1';
        };
        row = WithKey<QString>(row, name);
        row.key->fallback = nullptr;
        return Add({row});
    }

    /// A field without a key.
    template <typename T, typename Part>
    SettingRows Field(T Part::*field) {
        return Add({Row<T>([field](auto& settings) -> auto& { return settings.*field; })});
    }
    template <typename T, std::size_t N, typename Part>
    SettingRows Field(std::array<T, N> Part::*array) {
        return Add(ElementRows(array));
    }

    /// A value that is stored for other readers of the record, and never read back.
    SettingRows Derived(int (Settings_typ::*value)() const);

    std::vector<Setting> Finish() { return std::move(table_); }

private:
    template <typename T>
    static T FromNumber(double number) {
        if constexpr (std::is_same_v<T, bool>) {
            return number != 0;
        } else if constexpr (std::is_floating_point_v<T>) {
            return number;
        } else {
            return static_cast<T>(static_cast<int>(std::clamp<double>(number, INT32_MIN, INT32_MAX)));
        }
    }

    template <typename T, typename Locate>
    static Setting Row(Locate locate) {
        Setting row;
        if constexpr (std::is_same_v<T, QString>) {
            row.get = [locate](const Settings& settings) { return locate(settings); };
            row.set = [locate](Settings& settings, const SettingValue& v) { locate(settings) = std::get<QString>(v); };
        } else {
            row.get = [locate](const Settings& settings) { return static_cast<double>(locate(settings)); };
            row.set = [locate](Settings& settings, const SettingValue& v) {
                locate(settings) = FromNumber<T>(std::get<double>(v));
            };
        }
        return row;
    }

    template <typename T, std::size_t N, typename Part>
    static std::vector<Setting> ElementRows(std::array<T, N> Part::*array) {
        std::vector<Setting> rows;
        for (std::size_t i = 0; i < N; ++i) {
            rows.push_back(Row<T>([ array, i ](auto& settings) -> auto& { return (settings.*array)[i]; }));
        }
        return rows;
    }

    template <typename T>
    Setting WithKey(Setting row, const QString& name) const {
        const KeyFormat format = std::is_same_v<T, QString>  ? KeyFormat::kText
                                 : std::is_same_v<T, bool>   ? KeyFormat::kBool
                                 : std::is_same_v<T, double> ? KeyFormat::kReal
                                                             : KeyFormat::kInteger;
        row.key = SettingKey{.file = file_, .section = section_, .name = name, .format = format};
        SettingRows({&row, 1}).FixedDefault();
        return row;
    }

    SettingRows Add(std::vector<Setting> rows);

    std::vector<Setting> table_;
    QString section_;
    KeyFile file_ = KeyFile::kSettings;
};

}  // namespace kestrova

/*
 * Turns the record of a downloaded forecast into an XML document and back. Saving goes from the
 * record through a Weather_File_Info tree to printed text and then to the file; loading takes the
 * same way in reverse. LoadFromFile and SaveToFile add the file step to ReadXml and MakeXml, and
 * failure is reported only as false, with no reason given.
 */
#include "datacentre/weather_file_info.h"

#include <QFileInfo>
#include <memory>

#include "datacentre/download_files.h"
#include "xmlbind/weather_acceptor.h"
#include "xmlbind/xmlb_buffer.h"
#include "xmlbind/xmlb_context.h"

namespace kestrova {
namespace {

constexpr char kProlog[] = R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)";

// An absent value becomes an empty string, so after reading the two can no longer be told apart.
QString Text(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

}  // namespace

// `text` is replaced only once the printout is known to be complete; on false it still holds what
// the caller passed in.
bool WeatherFileInfo::MakeXml(std::string& text) const {
    auto root = std::make_unique<Weather_File_Info>();
    root->SetProlog(kProlog);
    root->SetFileName(FileName.toStdString());
    root->SetName(Name.toStdString());
    root->SetDescription(Description.toStdString());
    root->Period = Period;
    root->TimeStep = TimeStep;
    root->StartDate = StartDate;
    root->SendTime = SendTime;
    auto coverage = std::make_unique<Weather_Req_Coverage>();
    coverage->North = North;
    coverage->South = South;
    coverage->West = West;
    coverage->East = East;
    // The coverage is written even when all four limits are 0, because ReadXml rejects a document
    // that has none.
    root->SetCoverage(std::move(coverage));
    for (const WeatherSub_Object& entry : Objects) {
        auto object = std::make_unique<Weather_Sub_Object>();
        object->SetName(entry.Name.toStdString());
        object->SetDescription(entry.Description.toStdString());
        object->HeaderWeight = entry.HeaderWeight;
        object->Weight = entry.Weight;
        object->id = entry.Id;
        root->AddObject(std::move(object));
    }
    xmlBStringBuffer buffer;
    root->Print(buffer);
    if (buffer.Overflowed()) return false;
    // Values are printed with their markup characters as entities, so every '>' here ends a tag.
    text.clear();
    // For example "<A><B>" becomes two lines, each ended by CR LF.
    for (const char c : buffer.View()) {
        text += c;
        if (c == '>') text += "\r\n";
    }
    return true;
}

bool WeatherFileInfo::ReadXml(const std::string& text) {
    if (text.empty()) return false;
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    const std::unique_ptr<Weather_File_Info> root = TheWeatherxmlAcceptor.ReadWeatherFileInfoDocument(context);
    // All checks come before the first assignment, so a rejected document leaves the record as it
    // was.
    if (!root || context.HasError() || !root->Coverage) return false;
    FileName = Text(root->FileName);
    Name = Text(root->Name);
    Description = Text(root->Description);
    Period = root->Period;
    TimeStep = root->TimeStep;
    SendTime = root->SendTime;
    StartDate = root->StartDate;
    North = root->Coverage->North;
    South = root->Coverage->South;
    West = root->Coverage->West;
    East = root->Coverage->East;
    for (int i = 0; i < root->GetObjectCount(); ++i) {
        const Weather_Sub_Object& object = *root->GetObject(i);
        Objects.push_back({.Name = Text(object.Name),
                           .Description = Text(object.Description),
                           .Weight = object.Weight,
                           .HeaderWeight = object.HeaderWeight,
                           .Id = object.id});
    }
    return true;
}

bool WeatherFileInfo::LoadFromFile(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    const std::optional<std::string> text = LoadUnicodeTextFile(path);
    return text && ReadXml(*text);
}

bool WeatherFileInfo::SaveToFile(const QString& path) const {
    std::string text;
    // An overflow in MakeXml ends the && before SaveUnicodeTextFile is called, so a file already
    // at `path` is then left alone.
    return MakeXml(text) && SaveUnicodeTextFile(path, text);
}

}  // namespace kestrova

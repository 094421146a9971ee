/// The main program from start-up to switch-off.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "apps/helmdeck/console.h"

namespace kestrova {

class TfrmSplash;
struct Areas;

class Helmdeck : public QObject {
public:
    /// Shows the main window and sets the start-up going. It takes over the splash, which may be null.
    Helmdeck(const ProgramFolder& folder, const Clock& clock, TfrmSplash* splash);
    ~Helmdeck() override;

    Console& Shared() { return console_; }
    /// Null until the settings have been read.
    Areas* BuiltAreas() { return areas_.get(); }

private:
    void ConnectStartup();
    void ConnectThreeDExchange();
    void ConnectExit();
    void FormShow(int patience_ms);
    void Initialise();
    void ShowStep(const QString& text);
    void CloseSplash();

    Console console_;
    QPointer<TfrmSplash> splash_;
    std::unique_ptr<Areas> areas_;
};

}  // namespace kestrova

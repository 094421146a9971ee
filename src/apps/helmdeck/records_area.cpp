#include "apps/helmdeck/records_area.h"

#include <QShortcut>

namespace kestrova {

RecordsArea::RecordsArea(Console& console)
    : console_(console),
      screenshots(console.form, console.folder, console.prompts,
                  {.show =
                       [this](const QString& path, const QString& caption) {
                           if (!viewer_.Open(path)) return false;
                           viewer_.setWindowTitle(caption);
                           if (auto* remove = viewer_.findChild<QWidget*>("ButtonRemovePic")) remove->hide();
                           viewer_.show();
                           return true;
                       },
                   .hide = [this] { viewer_.hide(); },
                   .shown = [this] { return viewer_.isVisible(); }},
                  [this] { return SaveScreenshot(console_.folder, console_.clock.Utc().toLocalTime()); }) {
    auto* hot_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Print), &console.form);
    hot_key->setContext(Qt::ApplicationShortcut);
    connect(hot_key, &QShortcut::activated, this, [this] {
        const QString error = SaveScreenshot(console_.folder, console_.clock.Utc().toLocalTime());
        if (!error.isEmpty()) console_.prompts.Tell(PromptIcon::Warning, "Screenshots", error);
        if (screenshots.isVisible()) {
            screenshots.FillList();
            screenshots.Update();
        }
    });
}

}  // namespace kestrova

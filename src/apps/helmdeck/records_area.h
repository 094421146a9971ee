/// What the console keeps of the voyage besides the user data: screenshots.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/routes/obj_pic.h"
#include "dialogs/system/screen_dlg.h"

namespace kestrova {

class RecordsArea : public QObject {
public:
    explicit RecordsArea(Console& console);

private:
    Console& console_;
    TObjPic viewer_{console_.form, console_.prompts};

public:
    TScreenDlg screenshots;
};

}  // namespace kestrova

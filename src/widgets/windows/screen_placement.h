/// Where a program's own window first appears.
#pragma once

class QWidget;

namespace kestrova {

/// In the middle of the screen that it is on, at the size that it was given or else that its layout asks for.
void CentreOnScreen(QWidget* window);

}  // namespace kestrova

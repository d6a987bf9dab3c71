/*
 * Passes the score caption to the file writer under a name derived from it, then turns the write's
 * result into one message box, for success or either kind of failure.
 */
#include "ui/main_window/score_recording.hpp"

#include "frontend/score_file.hpp"
#include "ui/widgets/design.hpp"

namespace doublonix::ui {

void recordScore(const QString& scoreCaption, toolkit::FileWriter& files, toolkit::MessageBoxes& boxes)
{
    if (scoreCaption.isEmpty()) return;
    // The caption holds decimal digits only, one byte each in any code page.
    const std::string caption = scoreCaption.toStdString();
    const std::string fileName = design::scoreFileName(caption);
    // No default case: a compiler that checks enum switches can then report a newly added result,
    // which would otherwise end here without any box.
    switch (files.write(QString::fromStdString(fileName), scoreCaption.toLatin1())) {
    case toolkit::FileWriter::Result::Written:
        boxes.showInformation(qtText(design::scoreSavedMessage(caption)));
        break;
    case toolkit::FileWriter::Result::CannotCreate:
        boxes.showFailure(qtText(design::cannotCreateMessage(fileName)));
        break;
    case toolkit::FileWriter::Result::WriteFailed:
        boxes.showFailure(qtText(design::kWriteFailedMessage));
        break;
    }
}

}  // namespace doublonix::ui

#include "ui/main_window/score_recording.hpp"

namespace doublonix::ui {

QString scoreFileName(const QString& scoreCaption) { return scoreCaption + QStringLiteral("_sc_doublonix.txt"); }

void recordScore(const QString& scoreCaption, toolkit::FileWriter& files, toolkit::MessageBoxes& boxes)
{
    if (scoreCaption.isEmpty()) return;
    const QString fileName = scoreFileName(scoreCaption);
    // The caption holds decimal digits only, one byte each in any code page.
    switch (files.write(fileName, scoreCaption.toLatin1())) {
    case toolkit::FileWriter::Result::Written:
        boxes.showInformation(QStringLiteral("Votre score de %1 a été enregistré dans le fichier %2")
                                  .arg(scoreCaption, fileName));
        break;
    case toolkit::FileWriter::Result::CannotCreate:
        boxes.showFailure(QStringLiteral("Impossible de créer le fichier %1.").arg(fileName));
        break;
    case toolkit::FileWriter::Result::WriteFailed:
        boxes.showFailure(QStringLiteral("Erreur d'écriture dans le flux."));
        break;
    }
}

}  // namespace doublonix::ui

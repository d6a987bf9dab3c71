#pragma once

#include <string>
#include <string_view>

namespace doublonix::design {

// The score file: a click on the score saves its caption in a file of its own, named after it, holding
// exactly its digits, and a box says so. Every front end names the file and words its boxes alike.

/// "1230" → "1230_sc_doublonix.txt". Precondition: the caption is not empty.
std::string scoreFileName(std::string_view scoreCaption);
/// The saved score's box: "Votre score de 1230 a été enregistré dans le fichier 1230_sc_doublonix.txt".
std::string scoreSavedMessage(std::string_view scoreCaption);
/// The failed save's box when the file could not be created or opened for writing.
std::string cannotCreateMessage(std::string_view fileName);
/// The failed save's box when its bytes could not all be written.
inline constexpr std::string_view kWriteFailedMessage = "Erreur d'écriture dans le flux.";

}  // namespace doublonix::design

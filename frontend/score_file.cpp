/*
 * Words the score file's name and its boxes; scoreSavedMessage() takes the name from
 * scoreFileName(), so that the box and the file cannot differ.
 */
#include "frontend/score_file.hpp"

namespace doublonix::design {

std::string scoreFileName(std::string_view scoreCaption)
{
    return std::string(scoreCaption) + "_sc_doublonix.txt";
}

std::string scoreSavedMessage(std::string_view scoreCaption)
{
    return "Votre score de " + std::string(scoreCaption) + " a été enregistré dans le fichier " +
           scoreFileName(scoreCaption);
}

std::string cannotCreateMessage(std::string_view fileName)
{
    return "Impossible de créer le fichier " + std::string(fileName) + ".";
}

}  // namespace doublonix::design

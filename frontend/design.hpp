#pragma once

#include "engine/colour.hpp"
#include "frontend/asset_names.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace doublonix::design {

// The window design: every colour, place, size and text that the windows are drawn with, said once for
// every front end (the Qt windows and the web page). Colours are $00BBGGRR values, as the cells' are.
// Places are in pixels, within the window's client area or the control panel.

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

/// A text face at a pixel height. Every text of the design is in the bundled sans-serif faces.
struct Font {
    int pixelHeight;
    bool bold = false;
    bool italic = false;
};

/// A standard colour of the window toolkit, by the identifier a colour name gives it ("clPurple").
struct StandardColour {
    std::string_view name;
    Colour value;
};

inline constexpr std::array<StandardColour, 20> kStandardColours{{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000},    {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},     {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},     {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},     {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},    {"clMedGray", 0xA4A0A0},
}};

/// The value of a standard colour; a name that is not one fails to compile where a constant needs it.
consteval Colour standardColour(std::string_view name)
{
    for (const StandardColour& colour : kStandardColours)
        if (colour.name == name) return colour.value;
    throw "not a standard colour";
}

inline constexpr Colour kPurple = standardColour("clPurple");  ///< links at rest, frame outlines, "s  c  o  r  e"
inline constexpr Colour kYellow = standardColour("clYellow");  ///< the link under the pointer, the score
inline constexpr Colour kSilver = standardColour("clSilver");  ///< the zeros behind the score, the board's grid
inline constexpr Colour kAqua = standardColour("clAqua");      ///< the farewell window's link
inline constexpr Colour kNavy = standardColour("clNavy");      ///< the rules' text
inline constexpr Colour kWhite = standardColour("clWhite");

/// Outer size over client size: the frame and title bar that the design's window sizes count in.
inline constexpr int kFrameAllowanceWidth = 8;
inline constexpr int kFrameAllowanceHeight = 34;

/// The application's title: the saved score's box, the failed save's box and the splash window.
inline constexpr std::string_view kApplicationTitle = "Doublonix";
/// The end-of-game box's title.
inline constexpr std::string_view kErrorTitle = "Erreur";
/// The one button of every box.
inline constexpr std::string_view kOkCaption = "OK";
inline constexpr std::string_view kCancelCaption = "Annuler";
/// What closes a window, for whoever cannot see the title bar's cross.
inline constexpr std::string_view kCloseCaption = "Fermer";

// ---- The game window --------------------------------------------------------------------------------

inline constexpr std::string_view kGameWindowTitle = "Doublonix.exe";
inline constexpr Colour kWindowColour = 14529991;  ///< pale lilac around the control panel
inline constexpr Colour kPanelColour = 12612758;   ///< violet of the control panel, its frames and labels
inline constexpr Colour kFrameColour = 15263976;   ///< light grey of the board frame and the captions

/// The control panel `Panel2`; the window's client area just holds it.
inline constexpr int kPanelWidth = 616;
inline constexpr int kPanelHeight = 357;
/// How far the outer frame `Shape11` stands out from the panel on every side, when the window has room.
inline constexpr int kOuterFrameMargin = 7;
/// The room the outer frame needs: it shows while the window's client area is wider and higher than the
/// panel by more than this (see layout.hpp).
inline constexpr int kOuterFrameRoom = 20;

/// A rectangle of the panel: filled, with a one-pixel outline inside its edge.
struct Shape {
    std::string_view name;
    Rect rect;
    Colour fill;
    Colour outline;
};

/// The panel's rectangles and the title picture, from bottom to top: frames around the labels.
inline constexpr std::array<Shape, 6> kPanelShapes{{
    {"Shape10", {374, 283, 219, 61}, kPanelColour, kPurple},
    {"Shape9", {374, 283, 97, 61}, kPanelColour, kPurple},
    {"Shape7", {373, 208, 219, 61}, kPanelColour, kPurple},
    {"Shape8", {373, 208, 97, 61}, kPanelColour, kPurple},
    {"Shape4", {373, 133, 219, 61}, kPanelColour, kPurple},
    {"Shape6", {373, 113, 219, 31}, kPanelColour, kPurple},
}};
inline constexpr std::string_view kTitlePictureName = "Imagetoc";
inline constexpr Rect kTitlePicture{356, 10, 256, 90};

/// What a label of the panel is for.
enum class LabelRole {
    Go,       ///< "GO !": a new game
    Rules,    ///< "Règle du jeu": the rules window
    Size,     ///< the cell size's caption: the next size
    Level,    ///< the level's name: the next level
    Zeros,    ///< the silver zeros the score stands on
    Score,    ///< the score's digits: a click saves them
    Caption,  ///< a plain caption
};

/// A label of the control panel.
struct PanelLabel {
    std::string_view name;
    LabelRole role;
    std::string_view text;  ///< as it reads when the window is made
    Rect rect;
    Font font;
    Colour colour;
    bool autoSize;         ///< takes its text's width and the font's line height, at the same place
    bool highlighted;      ///< turns yellow while it is the last link the pointer entered
    bool handCursor;       ///< shows the hand
    bool wordWrap = false;
    /// Paints the panel's colour behind its text, while it has one: empty, a label paints nothing, or the
    /// score would blot out part of the last silver zero before the first game.
    bool opaque = true;
    std::string_view hint = {};
    /// The label that captions this one's value ("Niveau " over the level), which a screen reader names it by.
    std::string_view captionedBy = {};
};

/// The bundled faces' family, as a system that has them installed names them.
inline constexpr std::string_view kFontFamily = "Liberation Sans";
/// The family under which the web page brings its own copies of the bundled faces, for the systems that have
/// none: a name of their own, so that an installed copy is always taken first, with nothing to load.
inline constexpr std::string_view kWebFontFamily = "Doublonix Liberation Sans";

inline constexpr Font kBigFont{35, true};
inline constexpr Font kCaptionFont{19};

inline constexpr PanelLabel kGoLabel{"Label9", LabelRole::Go, "GO !", {385, 219, 74, 41}, kBigFont, kPurple, true, true, true};
inline constexpr PanelLabel kRulesLabel{"Label5", LabelRole::Rules, "Règle du jeu", {386, 290, 73, 49}, kCaptionFont,
                                        kPurple, false, true, false, true};
inline constexpr PanelLabel kSizeLabel{"Label6", LabelRole::Size, "Grande", {472, 313, 119, 22}, kCaptionFont, kPurple,
                                       false, true, true, false, true, {}, "Label11"};
inline constexpr PanelLabel kLevelCaption{"Label1", LabelRole::Caption, "Niveau ", {472, 217, 119, 22}, kCaptionFont,
                                          kFrameColour, false, false, false};
inline constexpr PanelLabel kLevelLabel{"Label3", LabelRole::Level, "Label3", {472, 240, 119, 22}, kCaptionFont, kPurple,
                                        false, true, true, false, true, {}, "Label1"};
inline constexpr PanelLabel kZerosLabel{"Label7", LabelRole::Zeros, "0000000", {450, 151, 133, 41}, kBigFont, kSilver,
                                        true, false, false};
inline constexpr PanelLabel kScoreLabel{"Label8", LabelRole::Score, "", {580, 151, 10, 41}, kBigFont, kYellow, true,
                                        false, true, false, true, "Cliquez ici pour enregistrer votre score", "Label12"};
inline constexpr PanelLabel kSizeCaption{"Label11", LabelRole::Caption, "Dimension", {472, 289, 119, 22}, kCaptionFont,
                                         kFrameColour, false, false, false};
inline constexpr PanelLabel kScoreCaption{"Label12", LabelRole::Caption, "s  c  o  r  e", {463, 112, 122, 29},
                                          {24, false, true}, kPurple, true, false, false, false, false};

/// The panel's labels from bottom to top.
inline constexpr std::array<PanelLabel, 9> kPanelLabels{kGoLabel, kRulesLabel, kSizeLabel, kLevelCaption, kLevelLabel,
                                                        kZerosLabel, kScoreLabel, kSizeCaption, kScoreCaption};

/// A caption as a screen reader should say it: trimmed, and a word spaced out letter by letter joined up
/// ("s  c  o  r  e" says "score").
inline std::string spokenCaption(std::string_view caption)
{
    std::string joined;  // the words, one after another
    std::string spoken;  // the words, one space between two
    bool spacedOut = true;
    int words = 0;
    for (std::size_t at = caption.find_first_not_of(' '); at != std::string_view::npos;
         at = caption.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(caption.find(' ', at), caption.size());
        const std::string_view word = caption.substr(at, end - at);
        // One character: one byte, or a UTF-8 lead byte and its continuation bytes.
        bool letter = true;
        for (std::size_t byte = 1; byte < word.size(); ++byte)
            letter = letter && (static_cast<unsigned char>(word[byte]) & 0xC0) == 0x80;
        spacedOut = spacedOut && letter;
        joined += word;
        if (words++ > 0) spoken += ' ';
        spoken += word;
        at = end;
    }
    return spacedOut && words > 1 ? joined : spoken;
}

/// What a screen reader calls a label of the panel that shows `text`: a value by its caption and itself
/// ("Niveau Débutant", "score 1230"), any other by its text.
inline std::string accessibleName(const PanelLabel& label, std::string_view text)
{
    std::string caption;
    for (const PanelLabel& other : kPanelLabels)
        if (!label.captionedBy.empty() && other.name == label.captionedBy) caption = spokenCaption(other.text);
    const std::string value = spokenCaption(text);
    if (caption.empty() || value.empty()) return caption.empty() ? value : caption;
    return caption + ' ' + value;
}

/// What a screen reader calls the board, which the keyboard plays.
inline constexpr std::string_view kBoardName = "Plateau de jeu";

/// The light-grey frame around the board, above the labels.
inline constexpr Shape kBoardFrame{"Shape5", {13, 10, 339, 337}, kFrameColour, kSilver};
/// The board panel `Panel1`: its top-left corner in the control panel and its side. Its own colour is the
/// empty colour, so that free cells and the bare board around a small board look alike.
inline constexpr int kBoardLeft = 22;
inline constexpr int kBoardTop = 18;
inline constexpr int kBoardPanelSide = 320;

/// One of the three cell sizes: the size label's caption, the cell edge and the board's origin within
/// the board panel. Cell i stands at (origin + edge × column, origin + edge × row); its outline square,
/// one pixel wider and higher, in the grid colour, so that neighbouring outlines share a line.
struct CellSize {
    std::string_view caption;
    int cellEdge;
    int origin;
};
inline constexpr std::array<CellSize, 3> kCellSizes{{{"Grande", 32, 0}, {"Moyenne", 24, 37}, {"Petite", 17, 75}}};
inline constexpr Colour kGridColour = kSilver;

/// The size after `index` in the cycle Grande, Moyenne, Petite, Grande, …
constexpr int nextSizeIndex(int index) { return (index + 1) % static_cast<int>(kCellSizes.size()); }

// ---- The contrast mode ------------------------------------------------------------------------------
// An option of every front end, off by default: with it off, nothing here is drawn. On, each piece is
// outlined wherever the cell beyond it is another piece's, free or off the board, so that a shape reads
// whatever its colour and whatever the eyes that see it; the panel's texts take colours that read on its
// violet at WCAG's 4.5:1, or 3:1 where they are large; and the pieces of an end take a colour that stays
// apart from fuchsia under every dichromacy, as the alarm colour does not.

/// The line along a piece's outline: against black every palette colour keeps 3:1, under every simulated
/// dichromacy too (red seen without red cones is the closest, at 3.3:1).
inline constexpr Colour kOutlineColour = standardColour("clBlack");
/// Its width in the board panel's pixels, centred on the grid line it covers.
inline constexpr int kOutlineWidth = 3;
/// What the cells of an end show in place of the alarm colour.
inline constexpr Colour kContrastAlarmColour = standardColour("clGray");
/// The small texts of the panel (the links, "Niveau", "Dimension", "s  c  o  r  e"): a purple dark
/// enough for 5:1 on the panel. No second colour reads beside it on that violet, so a link under the
/// pointer shows by an underline rather than the yellow.
inline constexpr Colour kContrastTextColour = 0x200020;
/// The zeros behind the score, large: 3.9:1, and still apart from the yellow score standing on them.
inline constexpr Colour kContrastZerosColour = 0x4B004B;

/// A cell's colour as the contrast mode shows it.
constexpr Colour contrastCellColour(Colour cell) { return cell == kAlarmColour ? kContrastAlarmColour : cell; }

/// A panel label's colour in the contrast mode: the score, large and yellow, reads as it stands (3.5:1).
constexpr Colour contrastColour(const PanelLabel& label)
{
    switch (label.role) {
    case LabelRole::Score: return label.colour;
    case LabelRole::Zeros: return kContrastZerosColour;
    default: return kContrastTextColour;
    }
}

/// What turns the mode on and off where a front end offers it, and what a screen reader calls it.
inline constexpr std::string_view kContrastCaption = "Contraste";
inline constexpr std::string_view kContrastHint = "Contours des pièces et textes plus lisibles";
/// The desktop's key for it, in the game window, in Qt's portable form: the window has no menu yet.
inline constexpr std::string_view kContrastShortcut = "Ctrl+Shift+C";

// ---- The splash window ------------------------------------------------------------------------------

inline constexpr std::string_view kSplashText = "attaque du projet";
/// How long the splash stands in front of the game window.
inline constexpr int kSplashMs = 1000;

// ---- The rules window -------------------------------------------------------------------------------

/// A text of the rules or farewell window: where it stands (a label that sizes itself keeps only its
/// top-left corner) and its face.
struct TextBox {
    std::string_view name;
    Rect rect;
    Font font;
};

inline constexpr std::string_view kRulesTitle = "Règle du jeu Doublonix";
/// The rules window's client area.
inline constexpr int kRulesWidth = 511;
inline constexpr int kRulesHeight = 411;
/// The title again, centred at the top, then the rules.
inline constexpr TextBox kRulesHeading{"Memo1", {0, 11, 505, 35}, {24, true}};
inline constexpr TextBox kRulesBody{"Memo2", {38, 59, 429, 216}, {16, true}};
/// Each line ends with a line break, and several keep their trailing space.
inline constexpr std::string_view kRulesText =
    "But du jeu: Tenir le plus longtemps possible en \n"
    "supprimant les formes en double.\n"
    "\n"
    "Action: Pour supprimer un doublon, il suffit de cliquer \n"
    "un pentamino qui apparait 2 fois sous la même forme \n"
    "même si sa couleur ou son orientation change.\n"
    "\n"
    "Cliquer un pentamino solitaire arrête la partie. La \n"
    "partie s'arrête également lorsque 2 pentaminos de \n"
    "même forme ont coexisté au delà d'une durée limite.\n";
/// What the page's rules add below the level table: how to play by keyboard, and the contrast mode.
inline constexpr std::string_view kPageRulesHelp =
    "Au clavier : Tab passe d'une commande à l'autre jusqu'au plateau, où les flèches déplacent le curseur "
    "et Entrée ou Espace clique la case. « Contraste », ici ou au pied de la page, entoure chaque pièce d'un "
    "trait et rend les textes plus lisibles :";
inline constexpr std::string_view kLevelTableCaption = "paramètrage selon le niveau:";
/// The caption beside the level table, word-wrapped in its box.
inline constexpr TextBox kLevelTableCaptionBox{"Label1", {56, 288, 109, 72}, {19}};
/// The level table `Image1`: a header row, then one row per level, in three columns.
inline constexpr Rect kLevelTable{195, 277, 202, 125};
inline constexpr int kLevelTableHeaderHeight = 45;
inline constexpr std::array<int, 3> kLevelTableColumnLefts{0, 74, 148};
inline constexpr Font kLevelTableFont{11};
/// The level table's headers as it has always been headed; each word of the two long ones on a line.
inline constexpr std::array<std::string_view, 3> kLevelTableHeaders{"N i v e a u", "Fréquence\napparition\npentaminos",
                                                                    "Gain\nau\nscore"};
inline constexpr Colour kRulesColour = kNavy;
inline constexpr Colour kLevelTableHeaderColour = 13006228;  ///< $00C67594

// ---- The farewell window ----------------------------------------------------------------------------

inline constexpr std::string_view kFarewellTitle = "Merci d'avoir essayé Doublonix.exe !";
inline constexpr Colour kFarewellColour = 12348043;  ///< the window's ground, the texts' background
inline constexpr Colour kFarewellTextColour = kYellow;
inline constexpr Colour kThanksColour = 15066597;  ///< light grey of the thanks at the top
inline constexpr std::string_view kThanks = "Merci d'avoir essayé Doublonix.exe";
inline constexpr std::string_view kFreeGame = "Ce jeu est complètement gratuit";
/// Followed by the board game site's domain name, which the link covers.
inline constexpr std::string_view kInvitation =
    "Ce programme est une variante informatique du jeu de plateau Velmoria que vous pouvez acheter sur ";
inline constexpr std::string_view kLinkHint = "Cliquez pour visiter le site officiel du jeu de société Velmoria";
inline constexpr std::string_view kCredit = "© 2026 l'équipe Doublonix";
/// The farewell window's client area.
inline constexpr int kFarewellWidth = 493;
inline constexpr int kFarewellHeight = 475;
inline constexpr TextBox kThanksBox{"Label1", {74, 12, 0, 0}, {19, true}};
inline constexpr TextBox kFreeGameBox{"Label2", {120, 44, 0, 0}, {16, true}};
/// The invitation, centred and word-wrapped in its box; the link `Label5` lies over the domain name.
inline constexpr TextBox kInvitationBox{"Label3", {15, 77, 467, 60}, {16, true}};
inline constexpr TextBox kCreditBox{"Label4", {157, 441, 0, 0}, {16, true}};
/// The photograph `Image1` on its white mount `Shape1`.
inline constexpr Rect kPhotoMount{45, 147, 407, 277};
inline constexpr Rect kPhoto{52, 153, 393, 265};

// ---- Beside the window, on the page: the day's challenge, sharing a game, watching one ---------------
// Controls of their own below the window, never over it: the window's design stays as it is.

inline constexpr std::string_view kChallengeLinkCaption = "Défi du jour";
inline constexpr std::string_view kChallengeLinkHint = "Jouer le défi du jour : les mêmes pièces pour tous";
/// Followed by the challenge's date, as "18/12/2026".
inline constexpr std::string_view kChallengeCaption = "Défi du ";
/// Followed by the best score, in this browser, of the day's challenge.
inline constexpr std::string_view kBestScoreCaption = "meilleur score : ";
inline constexpr std::string_view kShareCaption = "Partager";
inline constexpr std::string_view kShareCopied = "Copié ! Collez le texte pour partager la partie :";
inline constexpr std::string_view kShareNotCopied = "Copiez ce lien pour partager la partie :";
inline constexpr std::string_view kShareLinkName = "Lien de la partie";
inline constexpr std::string_view kWatchingCaption = "Revoir la partie";
/// Followed by the speed the next press gives, as "×2".
inline constexpr std::string_view kFasterCaption = "Plus vite ";
inline constexpr std::string_view kToEndCaption = "Aller à la fin";
/// How a front end takes the session's work in slices: continueWork() with this many steps, call after
/// call, until the slice has lasted this long, then again once the window has had its events. A step takes
/// some tens of microseconds at most natively (a tick whose every attempt fails), a call a few
/// milliseconds, so that no slice keeps a player waiting, even on a slow phone.
inline constexpr int kWorkStepsPerCall = 64;
inline constexpr int kWorkSliceMs = 8;
/// What a front end may say while a game to watch is being checked, and while one is played to its end.
inline constexpr std::string_view kCheckingStatus = "Vérification de la partie…";
inline constexpr std::string_view kToEndStatus = "Lecture jusqu'à la fin…";

// ---- Beside the window: "Mes parties", the journal of the player's games --------------------------------
// The same views on the page (a panel below the window) and on the desktop (a window of its own).

inline constexpr std::string_view kJournalCaption = "Mes parties";
inline constexpr std::string_view kJournalHint = "Vos meilleurs scores, vos défis du jour et vos dernières parties";
inline constexpr std::string_view kJournalEmpty =
    "Aucune partie terminée pour l'instant : jouez, et chacune s'inscrira ici.";
/// Each followed by a number or a duration.
inline constexpr std::string_view kGamesPlayedCaption = "Parties jouées : ";
inline constexpr std::string_view kTimePlayedCaption = "Temps de jeu : ";
inline constexpr std::string_view kStreakCaption = "Défis du jour d'affilée : ";
inline constexpr std::string_view kLongestStreakCaption = "record : ";
/// Followed by the next challenge's start in the player's time, as "01:00", then by how long until it.
inline constexpr std::string_view kNextChallengeCaption = "Prochain défi à ";
inline constexpr std::string_view kNextChallengeIn = ", dans ";
/// Followed by a level's name.
inline constexpr std::string_view kLevelBestsTitle = "Meilleures parties au niveau ";
inline constexpr std::string_view kChallengeBestsTitle = "Meilleur score de chaque défi du jour";
inline constexpr std::string_view kLastGamesTitle = "Dernières parties";
inline constexpr std::string_view kChartTitle = "Scores au fil des parties";
/// How many of the last games the views list; the journal keeps more.
inline constexpr int kLastGamesShown = 20;
/// A line of the chart for each level, as the level table orders them.
inline constexpr std::array<Colour, 4> kChartColours{0x008000, 0x800000, 0x008CFF, 0x0000C0};
inline constexpr std::string_view kWatchCaption = "Revoir";
inline constexpr std::string_view kExportCaption = "Exporter";
inline constexpr std::string_view kImportCaption = "Importer";
/// The file a journal is exported to, and the desktop's own journal in the user's data folder.
inline constexpr std::string_view kJournalFileName = "doublonix-journal.txt";
/// The page's alone: what its panel says of the browser's storage, and of a file it could not read.
inline constexpr std::string_view kJournalNotKept =
    "Ce navigateur ne garde pas vos parties (stockage bloqué ou plein) : celles de cette visite restent ici "
    "jusqu'à la fermeture de la page. Exportez-les pour les garder.";
inline constexpr std::string_view kJournalMayBeCleared =
    "Ce navigateur pourra effacer vos parties s'il manque de place : exportez-les de temps en temps.";
inline constexpr std::string_view kImportUnreadable = "Ce fichier n'a pas pu être lu.";
/// What the page's panel says when what reads the journal could not be loaded: play goes on.
inline constexpr std::string_view kJournalUnavailable =
    "Vos parties ne peuvent pas être affichées pour l'instant : rechargez la page pour les retrouver.";
/// The name of the list of a chart's levels, beside it.
inline constexpr std::string_view kChartLegendName = "Niveaux du graphique";

// On the desktop: the context menu of the game window (a right click, the Menu key or Shift+F10), each item
// with its shortcut in Qt's portable text, and the window "Mes parties…" opens. The day's challenge is
// kChallengeLinkCaption, and a game's share text is copied as the page's "Partager" copies it.
inline constexpr std::string_view kChallengeShortcut = "Ctrl+D";
inline constexpr std::string_view kFreeGamesMenuItem = "Revenir aux parties libres";
inline constexpr std::string_view kCopyLinkMenuItem = "Copier le lien de la dernière partie";
inline constexpr std::string_view kCopyLinkShortcut = "Ctrl+C";
inline constexpr std::string_view kLinkCopied = "Lien de la partie copié dans le presse-papiers.";
inline constexpr std::string_view kNoLinkToCopy =
    "Aucune partie terminée : il n'y a pas encore de lien à copier.";
inline constexpr std::string_view kWatchMenuItem = "Revoir une partie…";
inline constexpr std::string_view kWatchShortcut = "Ctrl+R";
inline constexpr std::string_view kWatchPrompt = "Le lien ou le code de la partie à revoir :";
inline constexpr std::string_view kJournalMenuItem = "Mes parties…";
inline constexpr std::string_view kJournalShortcut = "Ctrl+J";
inline constexpr std::string_view kJournalWindowTitle = "Mes parties – Doublonix";
inline constexpr std::string_view kShareTextCopied = "Texte de la partie copié dans le presse-papiers.";
/// What the import and export dialogs offer to open or save.
inline constexpr std::string_view kJournalFileFilter = "Journal de Doublonix (*.txt);;Tous les fichiers (*)";
/// Followed by the file's name and a full stop.
inline constexpr std::string_view kJournalCannotRead = "Impossible de lire le fichier ";
inline constexpr std::string_view kJournalCannotWrite = "Impossible d'écrire le fichier ";
inline constexpr std::string_view kJournalTooBig = "Trop grand pour un journal de Doublonix, ce fichier n'est pas importé : ";
/// Said in the window while the games that ended since could not be added to the journal's file.
inline constexpr std::string_view kJournalNotWritten =
    "Les dernières parties n'ont pas pu être inscrites dans le journal : elles le seront à la prochaine "
    "partie terminée, tant que le jeu reste ouvert.";
/// Said as the program ends with such games still unwritten.
inline constexpr std::string_view kJournalLost =
    "Les dernières parties n'ont pas pu être inscrites dans le journal et seront perdues : le dossier du "
    "journal est peut-être plein ou protégé en écriture.";
/// What the program's --help says of the menu, before its items and their shortcuts, and of the journal,
/// before the file's path.
inline constexpr std::string_view kMenuHelp =
    "Un clic droit sur la fenêtre du jeu, la touche Menu ou Maj+F10 ouvrent son menu :";
inline constexpr std::string_view kJournalHelp =
    "Chaque partie jouée jusqu'au bout s'inscrit dans le journal :";
/// Followed by the count, then kUnreadLinesOne or kUnreadLinesMany.
inline constexpr std::string_view kUnreadLinesOne =
    " ligne du journal ne se lit pas : elle y reste telle quelle.";
inline constexpr std::string_view kUnreadLinesMany =
    " lignes du journal ne se lisent pas : elles y restent telles quelles.";

// ---- What a search engine and a shared link show of the page --------------------------------------
// Read from the page's markup alone, before any script: a link's preview runs none.

/// The page's description, under its title in a search engine's results and in a shared link's preview.
inline constexpr std::string_view kPageDescription =
    "Repérez les pentaminos en double sur le plateau et cliquez-en un avant qu'ils ne s'installent : un jeu "
    "d'action et de réflexion, gratuit, sur ordinateur comme sur téléphone, même hors ligne.";
/// The picture of a shared link's preview: the page itself, on a computer, among the screenshots the site
/// publishes; wider than high, as the large previews are.
inline constexpr std::string_view kPagePicture = "page-desktop.png";
inline constexpr std::string_view kPagePictureText = "La page du jeu Doublonix sur un ordinateur";

/// The domain name of a web address: what stands between "//" and the next "/", ":" or the end.
constexpr std::string_view hostOf(std::string_view url)
{
    const std::size_t scheme = url.find("//");
    if (scheme == std::string_view::npos) return {};
    const std::string_view rest = url.substr(scheme + 2);
    return rest.substr(0, rest.find_first_of("/:?#"));
}

}  // namespace doublonix::design

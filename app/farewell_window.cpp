/*
 * Builds the window that says goodbye and wires up its one link. The constructor sets title,
 * colour and size, then makeContents creates the contents as Qt children, which the window owns.
 * The caption wraps its text once while it is built, and its textRect then tells makeContents
 * where to lay the link over the domain name. A click on the link passes the stored site to the
 * URL opener, and closing the window emits a signal that the shell hands to the game window.
 */
#include "app/farewell_window.hpp"

#include "toolkit/window_setup.hpp"
#include "ui/widgets/design.hpp"
#include "ui/widgets/link_label.hpp"
#include "ui/widgets/shapes.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

namespace doublonix::app {

namespace {

void setColours(QWidget& widget, const QColor& text, const QColor& background)
{
    toolkit::setTextColour(widget, text);
    toolkit::setBackground(widget, background);
}

}  // namespace

WrappedCaption::WrappedCaption(const QString& text, const QFont& font, QRect geometry, QWidget* parent)
    : QWidget(parent), layout_(text, font)
{
    setFont(font);
    // The box must be set before the loop below, which reads width() as the length of every line.
    setGeometry(geometry);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout_.setTextOption(option);

    const QFontMetricsF metrics(font);
    // Lines can be created only between beginLayout and endLayout, and createLine returns an
    // invalid line once the text is used up. Each line goes one font height below the last: with a
    // height of 16 they start at 0, 16 and 32.
    layout_.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, top));
        top += metrics.height();
    }
    layout_.endLayout();
}

// The rectangle is in the caption's own coordinates and follows the centring, since cursorToX
// counts from the position given to the line. It is empty when no line holds `start`.
QRectF WrappedCaption::textRect(int start, int length) const
{
    const QTextLine line = layout_.lineForTextPosition(start);
    if (!line.isValid()) return {};
    const qreal left = line.cursorToX(start);
    const qreal right = line.cursorToX(start + length);
    return QRectF(left, line.y(), right - left, line.height());
}

void WrappedCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    // Drawing at the origin keeps the painted text where textRect says it is.
    layout_.draw(&painter, QPointF(0, 0));
}

// The opener is kept by reference, so it must outlive the window.
TForm6::TForm6(const QUrl& site, toolkit::UrlOpener& urls, QWidget* parent)
    : QWidget(parent), site_(site), urls_(urls)
{
    toolkit::setUpWindow(*this, QStringLiteral("Form6"), ui::qtText(design::kFarewellTitle));
    toolkit::setBackground(*this, toolkit::toQColor(design::kFarewellColour));
    // Without tracking, Qt reports moves only while a button is held, and the arrow would not come
    // back after the hand.
    setMouseTracking(true);
    resize(design::kFarewellWidth, design::kFarewellHeight);
    makeContents();
}

void TForm6::makeContents()
{
    // The white mount takes the moves over the photograph and lets none reach the window, so the cursor
    // stays as it was there.
    Shape1 = new ui::RectangleShape(QStringLiteral("Shape1"), Qt::white, Qt::white, this);
    // Newer siblings stack on top in Qt, so the photograph, made further down, lies over this
    // mount.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    Shape1->setMouseTracking(true);
    Shape1->setAttribute(Qt::WA_NoMousePropagation);
    Shape1->setGeometry(ui::qtRect(design::kPhotoMount));

    const QColor yellow = toolkit::toQColor(design::kFarewellTextColour);
    makeLabel<QLabel>(design::kThanksBox, ui::qtText(design::kThanks), toolkit::toQColor(design::kThanksColour));
    makeLabel<QLabel>(design::kFreeGameBox, ui::qtText(design::kFreeGame), yellow);

    // The domain as the page's farewell shows it too.
    const std::string address = site_.toString().toStdString();
    const QString domain = ui::qtText(design::hostOf(address));
    const QString invitation = ui::qtText(design::kInvitation);
    const design::TextBox& invitationBox = design::kInvitationBox;
    Label3 =
        new WrappedCaption(invitation + domain, ui::qtFont(invitationBox.font), ui::qtRect(invitationBox.rect), this);
    Label3->setObjectName(ui::qtText(invitationBox.name));
    setColours(*Label3, yellow, toolkit::toQColor(design::kFarewellColour));
    Label3->setMouseTracking(true);

    // The link lies over the domain name where the caption's wrapping put it.
    const QRectF domainRect = Label3->textRect(static_cast<int>(invitation.size()), static_cast<int>(domain.size()));
    // The domain starts at the character index equal to the invitation's length. Its place moves
    // from caption to window coordinates: with the caption at (20, 200) and the domain at (35.4,
    // 32), the link goes to (55, 232).
    const QPoint linkAt = Label3->pos() + domainRect.topLeft().toPoint();
    // The zero size is harmless because makeLabel measures the text itself. The font must be the
    // caption's, or the link's letters would not cover the ones beneath.
    const design::TextBox linkBox{"Label5", {linkAt.x(), linkAt.y(), 0, 0}, invitationBox.font};
    Label5 = makeLabel<ui::LinkLabel>(linkBox, domain, toolkit::toQColor(design::kAqua));
    Label5->setToolTip(ui::qtText(design::kLinkHint));
    // The hand is set on the window as a whole; mouseMoveEvent puts the arrow back at the next
    // move that reaches the window.
    connect(Label5, &ui::LinkLabel::hovered, this, [this] { setCursor(Qt::PointingHandCursor); });
    connect(Label5, &ui::LinkLabel::clicked, this, &TForm6::Label5Click);

    (new ui::BitmapPicture(QStringLiteral("Image1"), ui::pictureResource(design::kFarewellPhotoFile), this))
        ->setGeometry(ui::qtRect(design::kPhoto));
    makeLabel<QLabel>(design::kCreditBox, ui::qtText(design::kCredit), yellow);
}

template <typename Label>
Label* TForm6::makeLabel(const design::TextBox& box, const QString& text, const QColor& colour)
{
    const QFont font = ui::qtFont(box.font);
    const QPoint position(box.rect.left, box.rect.top);
    auto* label = new Label(text, this);
    label->setObjectName(ui::qtText(box.name));
    label->setFont(font);
    label->setMargin(0);
    setColours(*label, colour, toolkit::toQColor(design::kFarewellColour));
    const QFontMetrics metrics(font);
    // The label is exactly as large as its text on one line, hence the zero margin above; the
    // box's own width and height go unread.
    label->setGeometry(QRect(position, QSize(metrics.horizontalAdvance(text), metrics.height())));
    label->setMouseTracking(true);
    return label;
}

QLabel& TForm6::link() const { return *Label5; }

void TForm6::Label5Click() { urls_.open(site_); }

void TForm6::mouseMoveEvent(QMouseEvent*) { setCursor(Qt::ArrowCursor); }

// Qt hides the window only after this handler returns, so receivers of the signal still find it
// visible.
void TForm6::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

}  // namespace doublonix::app

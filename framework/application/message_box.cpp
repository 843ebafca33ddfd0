/*
 * Asks the user a question or shows a notice, and returns a classic answer code such as IDOK or
 * IDNO. MessageBox first hands the request to an answerer set with SetMessageBoxAnswerer, if there
 * is one. Otherwise, on a platform that shows no windows, it prints the text to stderr and returns
 * the default answer. Otherwise ShowMessageBoxWindow runs a modal QMessageBox. The low nibble of
 * the flags picks the buttons and the high nibble picks the icon.
 */
#include "framework/application/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <mutex>

#include "framework/application/window_return.h"

namespace dlk {

namespace {

std::mutex message_box_answerer_lock;
MessageBoxAnswerer message_box_answerer;

// CR LF is replaced before lone CR, or each CR LF would become two breaks: "a\r\nb\rc" becomes
// "a\nb\nc".
QString DisplayText(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

}  // namespace

// On the offscreen and minimal platforms a modal box would wait for a click that nobody can give.
bool NobodyToSee() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void SetMessageBoxAnswerer(MessageBoxAnswerer a) {
    std::lock_guard guard(message_box_answerer_lock);
    message_box_answerer = std::move(a);
}

// MB_DEFBUTTON2 picks the second button, so MB_YESNO | MB_DEFBUTTON2 gives IDNO, and so does
// MB_YESNOCANCEL with it. Unknown button sets answer IDOK.
int DefaultAnswer(unsigned flags) {
    const bool second = flags & MB_DEFBUTTON2;
    switch (flags & 0x0F) {
        case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
        case MB_YESNO:
        case MB_YESNOCANCEL: return second ? IDNO : IDYES;
        default: return IDOK;
    }
}

int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned flags) {
    MessageBoxAnswerer current;
    {
        std::lock_guard guard(message_box_answerer_lock);
        // The answerer is copied out and called after the lock is released, so an answerer may
        // itself call SetMessageBoxAnswerer without blocking on the mutex.
        current = message_box_answerer;
    }
    const MessageBoxRequest request{std::string(text), std::string(caption), flags, owner != nullptr, owner};
    if (current) return current(request);
    if (NobodyToSee()) {
        std::fprintf(stderr, "%s: %s\n", request.Caption.c_str(), DisplayText(text).toUtf8().constData());
        return DefaultAnswer(flags);
    }
    return ShowMessageBoxWindow(request);
}

int ShowMessageBoxWindow(const MessageBoxRequest& request) {
    const unsigned flags = request.Flags;
    QMessageBox box(request.Owner);
    box.setWindowTitle(QString::fromStdString(request.Caption));
    box.setText(DisplayText(request.Text));
    // Any other icon value leaves the box without an icon.
    switch (flags & 0xF0) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    struct Choice {
        const char* Text;
        int Answer;
        QMessageBox::ButtonRole Role;
    };
    std::vector<Choice> choices;
    switch (flags & 0x0F) {
        case MB_OKCANCEL:
            choices = {{"ОК", IDOK, QMessageBox::AcceptRole}, {"Отмена", IDCANCEL, QMessageBox::RejectRole}};
            break;
        case MB_YESNO: choices = {{"Да", IDYES, QMessageBox::YesRole}, {"Нет", IDNO, QMessageBox::NoRole}}; break;
        case MB_YESNOCANCEL:
            choices = {{"Да", IDYES, QMessageBox::YesRole},
                       {"Нет", IDNO, QMessageBox::NoRole},
                       {"Отмена", IDCANCEL, QMessageBox::RejectRole}};
            break;
        default: choices = {{"ОК", IDOK, QMessageBox::AcceptRole}}; break;
    }
    const int preferred = DefaultAnswer(flags);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const Choice& c : choices) {
        QPushButton* b = box.addButton(QString::fromUtf8(c.Text), c.Role);
        buttons.emplace_back(b, c.Answer);
        // The button whose answer matches DefaultAnswer becomes the one Enter presses.
        if (c.Answer == preferred) box.setDefaultButton(b);
    }
    {
        // Reactivates the previously active window once exec returns, so that window hears keys
        // again.
        const ActiveWindowReturn back;
        box.exec();
    }
    // The clicked button is matched against the ones added here; when the box was dismissed
    // without a click, none matches.
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button) return answer;
    // Closed by its window frame or Escape: the box's cancel, or its only/last answer.
    return choices.size() == 2 && (flags & 0x0F) == MB_YESNO ? IDNO : choices.back().Answer;
}

}  // namespace dlk

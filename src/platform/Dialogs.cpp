/*
 * Packs each dialog into a TDialogRequest, hands it to whichever backend g_backend points to, and
 * unpacks the TDialogAnswer for the caller. By default that is the Qt backend, which runs a modal
 * dialog and translates its result; ScriptedDialogs puts itself in that place while it lives and
 * answers from a queue. The pointer is shared by the whole program, so swapping it affects later
 * calls everywhere.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
QtDialogBackend g_qtBackend;
IDialogBackend* g_backend = &g_qtBackend;

// Prefers the open modal window, so that a dialog raised from it belongs to it and not to a window
// it blocks. Null when no window is active.
QWidget* activeParent()
{
    if (auto* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
} // namespace

// A null backend brings the Qt one back, so g_backend is never null. Ownership stays with the
// caller: the object must live as long as it is installed.
IDialogBackend* Dialogs::setBackend(IDialogBackend* backend)
{
    IDialogBackend* old = g_backend;
    g_backend = backend ? backend : &g_qtBackend;
    return old;
}

IDialogBackend* Dialogs::backend() { return g_backend; }

int Dialogs::message(TMsgIcon icon, const QString& caption, const QString& text, int buttons, int defaultButton)
{
    TDialogRequest r;
    r.kind = TDialogRequest::Message;
    r.icon = icon;
    r.caption = caption;
    r.text = text;
    r.buttons = buttons;
    // Zero means no choice was made: mbYes | mbNo picks mbYes, the first match in the order below.
    if (defaultButton == 0) {
        // The first button is the default one.
        for (int b : {mbOK, mbYes, mbNo, mbCancel})
            if (buttons & b) { defaultButton = b; break; }
    }
    r.defaultButton = defaultButton;
    return g_backend->show(r, activeParent()).button;
}

bool Dialogs::inputQuery(const QString& caption, const QString& prompt, QString& value)
{
    TDialogRequest r;
    r.kind = TDialogRequest::Input;
    r.caption = caption;
    r.text = prompt;
    r.value = value;
    r.buttons = mbOK | mbCancel;
    const TDialogAnswer a = g_backend->show(r, activeParent());
    if (a.button != mbOK) return false;
    value = a.value;
    return true;
}

static QString fileRequest(TDialogRequest::Kind kind, const QString& caption, const QString& folder, const QString& filter)
{
    TDialogRequest r;
    r.kind = kind;
    r.caption = caption;
    r.value = folder;
    r.filter = filter;
    r.buttons = mbOK | mbCancel;
    const TDialogAnswer a = g_backend->show(r, activeParent());
    // The caller gets only a string, so an empty one stands for a cancelled dialog.
    return a.button == mbOK ? a.value : QString();
}

QString Dialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return fileRequest(TDialogRequest::OpenFile, caption, folder, filter);
}

QString Dialogs::saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return fileRequest(TDialogRequest::SaveFile, caption, folder, filter);
}

QString Dialogs::folderName(const QString& caption, const QString& folder)
{
    return fileRequest(TDialogRequest::Folder, caption, folder, QString());
}

TDialogAnswer QtDialogBackend::show(const TDialogRequest& r, QWidget* parent)
{
    TDialogAnswer a;
    switch (r.kind) {
    case TDialogRequest::Message: {
        QMessageBox box(parent);
        box.setWindowTitle(r.caption);
        // Messages are plain text: a text that came from outside (a service's
        // fault, a file) is never read as markup.
        box.setTextFormat(Qt::PlainText);
        // CRLF pairs go first; replacing lone CRs first would turn each pair into two line breaks.
        box.setText(QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        switch (r.icon) {
        case TMsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case TMsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case TMsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case TMsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct B { int id; QMessageBox::StandardButton sb; const char* text; };
        const B all[] = {{mbOK, QMessageBox::Ok, "OK"}, {mbYes, QMessageBox::Yes, "&Sim"},
                         {mbNo, QMessageBox::No, "&Não"}, {mbCancel, QMessageBox::Cancel, "Cancelar"}};
        for (const B& b : all) {
            if (!(r.buttons & b.id)) continue;
            // The button keeps its standard code whatever its caption says, and exec() returns
            // that code, so the texts can change without touching the mapping below.
            QPushButton* pb = box.addButton(b.sb);
            pb->setText(QString::fromUtf8(b.text));
            if (b.id == r.defaultButton) box.setDefaultButton(pb);
        }
        const int res = box.exec();
        a.button = res == QMessageBox::Yes ? mbYes : res == QMessageBox::No ? mbNo
            : res == QMessageBox::Cancel ? mbCancel : mbOK;
        return a;
    }
    case TDialogRequest::Input: {
        bool ok = false;
        a.value = QInputDialog::getText(parent, r.caption, r.text, QLineEdit::Normal, r.value, &ok);
        // Accepted empty text is still mbOK here, unlike the file dialogs, where an empty path
        // means cancel.
        a.button = ok ? mbOK : mbCancel;
        return a;
    }
    case TDialogRequest::OpenFile:
        a.value = QFileDialog::getOpenFileName(parent, r.caption, r.value, r.filter);
        break;
    case TDialogRequest::SaveFile:
        a.value = QFileDialog::getSaveFileName(parent, r.caption, r.value, r.filter);
        break;
    case TDialogRequest::Folder:
        a.value = QFileDialog::getExistingDirectory(parent, r.caption, r.value);
        break;
    }
    a.button = a.value.isEmpty() ? mbCancel : mbOK;
    return a;
}

// Installs itself and remembers the backend it displaced; nested instances must be destroyed in
// reverse order for the right one to come back.
ScriptedDialogs::ScriptedDialogs() { m_previous = Dialogs::setBackend(this); }

ScriptedDialogs::~ScriptedDialogs() { Dialogs::setBackend(m_previous); }

void ScriptedDialogs::answer(int button, const QString& value) { m_answers.push_back({button, value}); }

QStringList ScriptedDialogs::texts() const
{
    QStringList t;
    for (const auto& r : shown) t << r.text;
    return t;
}

bool ScriptedDialogs::wasShown(const QString& fragment) const
{
    for (const auto& r : shown)
        if (r.text.contains(fragment)) return true;
    return false;
}

// A queued answer goes to the next request of whatever kind, even a plain OK box that autoOk would
// have covered, so answers must be queued in the order the dialogs appear.
TDialogAnswer ScriptedDialogs::show(const TDialogRequest& request, QWidget*)
{
    shown.push_back(request);
    if (!m_answers.isEmpty()) return m_answers.takeFirst();
    if (autoOk && request.kind == TDialogRequest::Message && request.buttons == mbOK) return {mbOK, QString()};
    if (onUnscripted) onUnscripted(request);
    TDialogAnswer a;
    // With mbYes | mbNo this gives mbNo; mbOK is left for requests offering neither Cancel nor No.
    a.button = (request.buttons & mbCancel) ? mbCancel : (request.buttons & mbNo) ? mbNo : mbOK;
    return a;
}

// Every message box, confirmation, input box and file dialog goes through
// this layer, so that tests can script the answers and read what was shown.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QWidget;

enum class TMsgIcon { None, Information, Warning, Error, Question };
enum TMsgButton { mbNone = 0, mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };   // bit flags

struct TDialogRequest {
    enum Kind { Message, Input, OpenFile, SaveFile, Folder } kind = Message;
    TMsgIcon icon = TMsgIcon::None;
    QString caption;
    QString text;
    int buttons = mbOK;          // bit set of TMsgButton values (mbYes|mbNo ...)
    int defaultButton = mbOK;
    QString value;               // input box default, file dialog folder
    QString filter;              // file dialog filter
};

struct TDialogAnswer {
    int button = mbOK;           // the button pressed
    QString value;               // text typed or file chosen (empty = cancelled)
};

class IDialogBackend {
public:
    virtual ~IDialogBackend() = default;
    virtual TDialogAnswer show(const TDialogRequest& request, QWidget* parent) = 0;
};

class Dialogs {
public:
    static int message(TMsgIcon icon, const QString& caption, const QString& text, int buttons = mbOK,
                       int defaultButton = 0);
    static bool inputQuery(const QString& caption, const QString& prompt, QString& value);
    static QString openFileName(const QString& caption, const QString& folder = QString(),
                                const QString& filter = QString());
    static QString saveFileName(const QString& caption, const QString& folder = QString(),
                                const QString& filter = QString());
    static QString folderName(const QString& caption, const QString& folder = QString());

    // Replaces the backend (tests); returns the previous one.
    static IDialogBackend* setBackend(IDialogBackend* backend);
    static IDialogBackend* backend();
};

// The real dialogs (Qt's message boxes and file dialogs).
class QtDialogBackend : public IDialogBackend {
public:
    TDialogAnswer show(const TDialogRequest& request, QWidget* parent) override;
};

// A backend for tests: answers come from a queue; every request is kept.
// A request with no scripted answer calls onUnscripted (tests make it fail)
// and answers Cancel/No, so nothing ever blocks.
class ScriptedDialogs : public IDialogBackend {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answer(int button, const QString& value = QString());   // queue one answer
    void answerOk() { answer(mbOK); }
    // Plain information and warning boxes with only OK need no script.
    bool autoOk = true;

    QVector<TDialogRequest> shown;
    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    bool wasShown(const QString& fragment) const;
    void clear() { shown.clear(); m_answers.clear(); }
    int pending() const { return int(m_answers.size()); }

    std::function<void(const TDialogRequest&)> onUnscripted;

    TDialogAnswer show(const TDialogRequest& request, QWidget* parent) override;

private:
    QVector<TDialogAnswer> m_answers;
    IDialogBackend* m_previous = nullptr;
};

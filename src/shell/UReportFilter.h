// Report filter control: a check box with a caption, an edit where the user
// types a list of codes and code ranges ("1,3-5,8") and an optional search
// button. Checked and filled, it turns the list into a condition on its key
// field, ready to be appended to a WHERE clause.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QToolButton;

class TReportFilter : public QWidget {
    Q_OBJECT
public:
    explicit TReportFilter(QWidget* parent = nullptr);

    // --- properties
    QString Caption() const;
    void SetCaption(const QString& texto);
    int CheckSize() const { return m_checkSize; }
    void SetCheckSize(int largura);
    QPixmap Glyph() const { return m_glyph; }
    void SetGlyph(const QPixmap& figura);
    // Pictures held side by side in the glyph (the button shows the first).
    int NumGlyphs() const { return m_numGlyphs; }
    QString Text() const;
    void SetText(const QString& texto);
    QColor ColorChecked() const { return m_corMarcado; }
    void SetColorChecked(const QColor& cor);
    QColor ColorUnChecked() const { return m_corDesmarcado; }
    void SetColorUnChecked(const QColor& cor);
    bool Checked() const;
    void SetChecked(bool marcado);
    bool NumbersOnly = true;          // typing: digits, comma, hyphen and Backspace
    QString KeyField;                 // field or expression compared in the condition
    bool UseQuotedChar = false;       // values written as quoted SQL strings
    bool Flat() const;
    void SetFlat(bool plano);
    // Qt::AlignRight: caption right of the box; Qt::AlignLeft: left of it.
    Qt::AlignmentFlag Alignment() const { return m_alinhamento; }
    void SetAlignment(Qt::AlignmentFlag alinhamento);
    bool ShowButton() const { return m_mostraBotao; }
    void SetShowButton(bool mostra);
    // Also the click handler of the search button.
    std::function<void(QObject* sender)> OnClick;

    // " AND (<condition>)", or empty when the box is unchecked or the edit
    // empty. An item that is not a code or a range of two codes is refused
    // with a message and a silent abort; a code is a whole number, unless
    // the values are quoted and NumbersOnly is off.
    QString GetFilter();

    QCheckBox* CheckBox() const { return m_check; }
    QLineEdit* Edit() const { return m_edit; }
    QToolButton* Button() const { return m_botao; }

    // Handlers of the children.
    void CheckClick();
    // Key filter of the edit: false refuses the character.
    bool EditKeyPress(QChar tecla);
    // A text the user pasted, as the key filter would have let it in.
    QString ComoDigitado(const QString& texto) const;
    void EditExit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Posiciona();
    void PintaEdit(const QColor& cor);
    void NomeMudou(const QString& nome);
    QString Condicao(const QString& texto) const;
    QString Valor(const QString& valor, const QString& item) const;
    void BotaoClick();

    QCheckBox* m_check;
    QLineEdit* m_edit;
    QToolButton* m_botao;
    int m_checkSize = 75;
    QPixmap m_glyph;
    int m_numGlyphs = 1;
    QColor m_corMarcado;
    QColor m_corDesmarcado;
    Qt::AlignmentFlag m_alinhamento = Qt::AlignRight;
    bool m_mostraBotao = true;
    QString m_filtro;
};

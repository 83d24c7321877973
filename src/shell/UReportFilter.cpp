/*
 * Turns a typed list of codes and ranges into an SQL condition. The check box locks or opens the
 * edit, and its state decides whether GetFilter gives a condition at all. The text is kept in
 * shape on the way in: EditKeyPress judges typed characters, ComoDigitado applies the same rules
 * to pasted text, and EditExit drops trailing separators when the focus leaves. GetFilter then has
 * Condicao cut the list into items and Valor check and write each value. The geometry set by the
 * constructor is provisional, since Posiciona lays out the edit and the button again on resize and
 * show.
 */
#include "UReportFilter.h"

#include "UAcessibilidade.h"

#include "UFuncaoGeral.h"
#include "UListaCodigos.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolButton>

namespace {

constexpr int kLarguraBotao = 21;
// Longest string literal Firebird takes, in bytes.
constexpr qsizetype kMaiorLiteral = 65535;

// The comma parts the items and the hyphen the two bounds of a range; the typing rules treat both
// alike.
bool separador(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('-'); }

} // namespace

TReportFilter::TReportFilter(QWidget* parent) : QWidget(parent)
{
    // 1.
    resize(width(), 21);
    m_corMarcado = palette().color(QPalette::Base);
    m_corDesmarcado = palette().color(QPalette::Button);
    // 2.
    m_check = new QCheckBox(objectName(), this);
    m_check->setObjectName(QStringLiteral("CheckBox"));
    m_check->setGeometry(0, 2, m_checkSize, 17);
    // 3.
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setGeometry(m_check->x() + m_check->width() + 2, 0, 121, 21);
    // The box starts unchecked without emitting toggled, so the locked state that CheckClick would
    // give is set here by hand.
    m_edit->setReadOnly(true);
    m_edit->setFocusPolicy(Qt::NoFocus);
    m_edit->setAccessibleName(m_check->text());
    PintaEdit(m_corDesmarcado);
    m_edit->installEventFilter(this);
    // 4. The forms that place the control give it its picture when the
    // program has none of its own.
    m_botao = new QToolButton(this);
    m_botao->setObjectName(QStringLiteral("Button"));
    m_botao->setAccessibleName(QStringLiteral("Pesquisar ") + Acessibilidade::Falado(m_check->text()));
    m_botao->setGeometry(m_edit->x() + m_edit->width() + 2, 0, 23, 22);
    m_botao->setAutoRaise(true);
    m_botao->raise();
    SetGlyph(QPixmap(QStringLiteral(":/BUTTON")));
    // 5.
    resize(m_botao->x() + m_botao->width() + 1, 21);

    // A paste goes in as the same characters typed one by one would.
    ListaCodigos::FiltraEdicao(m_edit, [this](const QString& t) { return ComoDigitado(t); });
    // toggled also fires for SetChecked, so a change made by code opens or locks the edit just as
    // a click does.
    connect(m_check, &QCheckBox::toggled, this, &TReportFilter::CheckClick);
    connect(m_botao, &QToolButton::clicked, this, &TReportFilter::BotaoClick);
    connect(this, &QObject::objectNameChanged, this, &TReportFilter::NomeMudou);
}

// ---------------------------------------------------------------- properties

QString TReportFilter::Caption() const { return m_check->text(); }

void TReportFilter::SetCaption(const QString& texto)
{
    m_check->setText(texto);
    m_edit->setAccessibleName(texto);
    if (m_botao) m_botao->setAccessibleName(QStringLiteral("Pesquisar ") + Acessibilidade::Falado(texto));
    Posiciona();
}

// The object name serves as the caption while there is none; once a caption is set, a new name
// leaves it alone.
void TReportFilter::NomeMudou(const QString& nome)
{
    if (Caption().isEmpty()) SetCaption(nome);
}

void TReportFilter::SetCheckSize(int largura)
{
    m_checkSize = largura;
    m_check->resize(largura, m_check->height());
    Posiciona();
}

// A picture whose width is a whole multiple of its height is read as square images side by side:
// 32x16 gives 2, and the button shows the left 16x16. More than 4 images, or a width that does not
// divide evenly, counts as one picture.
void TReportFilter::SetGlyph(const QPixmap& figura)
{
    m_glyph = figura;
    m_numGlyphs = 1;
    if (!figura.isNull() && figura.height() > 0 && figura.width() % figura.height() == 0) {
        const int n = figura.width() / figura.height();
        m_numGlyphs = n > 4 ? 1 : n;
    }
    if (figura.isNull()) m_botao->setIcon(QIcon());
    else m_botao->setIcon(QIcon(figura.copy(0, 0, figura.width() / m_numGlyphs, figura.height())));
}

QString TReportFilter::Text() const { return m_edit->text(); }

void TReportFilter::SetText(const QString& texto) { m_edit->setText(texto); }

void TReportFilter::SetColorChecked(const QColor& cor)
{
    m_corMarcado = cor;
    // The colour is stored in either state but painted only when it is the one showing; otherwise
    // CheckClick paints it at the next change.
    if (Checked()) PintaEdit(cor);
}

void TReportFilter::SetColorUnChecked(const QColor& cor)
{
    m_corDesmarcado = cor;
    if (!Checked()) PintaEdit(cor);
}

bool TReportFilter::Checked() const { return m_check->isChecked(); }

void TReportFilter::SetChecked(bool marcado) { m_check->setChecked(marcado); }

bool TReportFilter::Flat() const { return m_botao->autoRaise(); }

void TReportFilter::SetFlat(bool plano) { m_botao->setAutoRaise(plano); }

void TReportFilter::SetAlignment(Qt::AlignmentFlag alinhamento)
{
    // Any value but Qt::AlignLeft is kept as Qt::AlignRight. A right-to-left layout puts the box
    // on the right, which leaves the caption on its left.
    m_alinhamento = alinhamento == Qt::AlignLeft ? Qt::AlignLeft : Qt::AlignRight;
    m_check->setLayoutDirection(m_alinhamento == Qt::AlignLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void TReportFilter::SetShowButton(bool mostra)
{
    // Posiciona reads this flag and not isVisible(), which is false for a child while its form is
    // hidden.
    m_mostraBotao = mostra;
    m_botao->setVisible(mostra);
    Posiciona();
}

// ---------------------------------------------------------------- layout

void TReportFilter::Posiciona()
{
    const int largura = width();
    const int altura = height();
    const int esquerda = m_check->x() + m_checkSize + 1;
    if (m_mostraBotao) {
        // The button is 21 wide once laid out.
        m_botao->setGeometry(largura - kLarguraBotao - 1, 0, kLarguraBotao, altura);
        // With the default box of 75 in a control 224 wide, the button goes to x 202 and the edit
        // runs from x 76 for 126, ending where the button starts.
        m_edit->setGeometry(esquerda, 0, largura - m_check->x() - m_check->width() - kLarguraBotao - 2, altura);
    } else {
        // The same control without the button gives the edit a width of 147.
        m_edit->setGeometry(esquerda, 0, largura - m_check->x() - m_check->width() - 2, altura);
    }
}

void TReportFilter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Posiciona();
}

void TReportFilter::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Posiciona();
}

void TReportFilter::PintaEdit(const QColor& cor)
{
    // Works on a copy of the edit's own palette, so the colours other than the background stay as
    // they are.
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, cor);
    m_edit->setPalette(p);
}

// ---------------------------------------------------------------- handlers

void TReportFilter::CheckClick()
{
    if (!Checked()) {
        PintaEdit(m_corDesmarcado);
        // The text is kept while the box is off, so checking it again brings the list back;
        // GetFilter ignores it meanwhile.
        m_edit->setReadOnly(true);
        m_edit->setFocusPolicy(Qt::NoFocus);
        return;
    }
    PintaEdit(m_corMarcado);
    m_edit->setReadOnly(false);
    m_edit->setFocusPolicy(Qt::StrongFocus);
    // A form still being built does not move the focus.
    if (window()->isVisible()) {
        m_edit->setFocus(Qt::OtherFocusReason);
        m_edit->setCursorPosition(int(m_edit->text().size()));
    }
}

// Judges a character before the edit inserts it, so the text read here does not hold it yet. After
// "1," with the cursor at the end, a hyphen or another comma is refused.
bool TReportFilter::EditKeyPress(QChar tecla)
{
    const QString texto = m_edit->text();
    // 1.
    if (texto.isEmpty() && separador(tecla)) return false;
    // 2. No two separators in a row.
    const int cursor = m_edit->cursorPosition();
    if (separador(tecla) && cursor > 0 && cursor <= texto.size() && separador(texto.at(cursor - 1))) return false;
    // 3.
    if (NumbersOnly && !(tecla.isDigit() && tecla.unicode() < 128) && !separador(tecla) && tecla != QLatin1Char('\b'))
        return false;
    return true;
}

QString TReportFilter::ComoDigitado(const QString& texto) const
{
    if (!NumbersOnly) return texto;
    // The key filter's rules applied to each character in turn, from an empty edit.
    QString r;
    // "a1,,3-" comes out as "1,3-": the letter and the second comma go, and the trailing hyphen
    // stays for EditExit to drop.
    for (const QChar c : texto) {
        if (!(c.isDigit() && c.unicode() < 128) && !separador(c)) continue;
        if (separador(c) && (r.isEmpty() || separador(r.back()))) continue;
        r += c;
    }
    return r;
}

// Turns "3-" into "3". Left in place, the hyphen would make a range without an upper bound, which
// Valor refuses; a trailing comma would only be skipped by Condicao.
void TReportFilter::EditExit()
{
    QString texto = m_edit->text();
    while (!texto.isEmpty() && separador(texto.back())) texto.chop(1);
    if (texto != m_edit->text()) m_edit->setText(texto);
}

void TReportFilter::BotaoClick()
{
    // Calling an empty std::function throws, so a control without a handler must be tested for.
    if (OnClick) OnClick(this);
}

void TReportFilter::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A click on the control's bare area acts as the search button does; releasing outside the
    // control cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick(this);
}

bool TReportFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            // Control keys (Backspace, moving, copy and paste) are not typed
            // characters; what is pasted is checked by GetFilter.
            // A key with Ctrl, Alt or Meta is a command (Ctrl+V pastes), even
            // where the platform gives it the letter's text.
            const auto* k = static_cast<QKeyEvent*>(event);
            const QString texto = k->text();
            const bool comando = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Returning true swallows the key. Keys that get past this test reach the edit as
            // usual.
            if (!comando && !texto.isEmpty() && texto.at(0).isPrint() && !EditKeyPress(texto.at(0))) return true;
        } else if (event->type() == QEvent::FocusOut) {
            // The event is not swallowed, because the edit still has its own work to do when it
            // loses the focus.
            EditExit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- condition

QString TReportFilter::GetFilter()
{
    // Cleared first, so that an abort in Valor leaves no condition of an earlier call behind.
    m_filtro.clear();
    if (Checked() && !Text().isEmpty()) {
        // With KeyField "n.Cod", the text "1,3-5" gives " AND (n.Cod = 1 OR n.Cod BETWEEN 3 AND
        // 5)". Without the parentheses the OR would escape the other conditions of the WHERE
        // clause.
        const QString condicao = Condicao(Text());
        // A list without any item gives no condition at all.
        if (!condicao.isEmpty()) m_filtro = QStringLiteral(" AND (") + condicao + QLatin1Char(')');
    }
    return m_filtro;
}

// Pieces cut at every comma (each later piece starts with its comma); a
// piece holding a hyphen is a range. Values and bounds are trimmed.
QString TReportFilter::Condicao(const QString& texto) const
{
    QStringList pecas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char(',')) continue;
        pecas << texto.mid(inicio, i - inicio);
        // The next piece starts at the comma itself, so "1,3-5,8" is cut into "1", ",3-5" and
        // ",8".
        inicio = i;
    }
    pecas << texto.mid(inicio);

    QStringList partes;
    for (int i = 0; i < pecas.size(); ++i) {
        QString item = pecas.at(i).trimmed();
        // The doubled comma of "1,,3" leaves a piece with nothing but a comma, which is skipped
        // and not refused.
        if (item == QLatin1String(",")) continue;
        if (i > 0 && item.startsWith(QLatin1Char(','))) item.remove(0, 1);
        item = item.trimmed();
        if (item.isEmpty()) continue;
        // Only the first hyphen splits, so "1-3-5" gives the bounds "1" and "3-5"; the second one
        // is then refused where codes must be numbers.
        const qsizetype traco = item.indexOf(QLatin1Char('-'));
        if (traco >= 0)
            partes << KeyField + QStringLiteral(" BETWEEN ") + Valor(item.left(traco), item) + QStringLiteral(" AND ")
                    + Valor(item.mid(traco + 1), item);
        else
            partes << KeyField + QStringLiteral(" = ") + Valor(item, item);
    }
    return partes.join(QStringLiteral(" OR "));
}

// A value of the list as SQL: a whole number as it was typed, or (quoted
// lists) a quoted string with inner quotes doubled, refused when longer than
// the database takes.
QString TReportFilter::Valor(const QString& valor, const QString& item) const
{
    // At most 18 digits, so an accepted code fits a 64-bit integer.
    static const QRegularExpression codigo(QStringLiteral("^[0-9]{1,18}$"));
    const QString v = valor.trimmed();
    // Unquoted values go bare into the SQL, so they must be digits whatever NumbersOnly says. Free
    // text passes only in a quoted list with NumbersOnly off.
    const bool numerico = !UseQuotedChar || NumbersOnly;
    const QString nome = Caption().isEmpty() ? objectName() : Caption();
    // The empty test covers the missing bound of "3-" or "-5" in both modes.
    if (v.isEmpty() || (numerico && !codigo.match(v).hasMatch())) {
        TFuncaoGeral::Mensagem(QStringLiteral("O filtro \"") + nome + QStringLiteral("\" tem um item inválido: [")
                                   + item + QStringLiteral("].\r\nInforme códigos separados por vírgula "
                                                                        "ou faixas de códigos, como 1,3-5,8."),
                               m_edit);
        Abort();
    }
    if (!UseQuotedChar) return v;
    const QString texto = QString(v).replace(QLatin1Char('\''), QStringLiteral("''"));
    // Measured after the quotes are doubled and in UTF-8, where an accented letter takes two
    // bytes, because the limit counts bytes and not characters.
    if (texto.toUtf8().size() > kMaiorLiteral) {
        TFuncaoGeral::Mensagem(QStringLiteral("O filtro \"") + nome + QStringLiteral("\" tem um item longo demais: [")
                                   + item.left(30) + QStringLiteral("...].\r\nCada item pode ter até ")
                                   + QString::number(kMaiorLiteral) + QStringLiteral(" bytes."),
                               m_edit);
        Abort();
    }
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

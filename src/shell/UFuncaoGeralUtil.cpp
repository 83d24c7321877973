/*
 * Helps the program's windows with their controls, with small text rules and with files, processes
 * and waiting. Most functions stand alone and work on what they are given; the constant text
 * tables at the top are the data they share. Form lookups go through achaForm and molduraDoForm,
 * so a plain window and an MDI child are handled alike, and FormAberto calls PosicionaForm before
 * it brings a form to the front. Both CopiaArquivos forms end in copiaItem, which calls itself for
 * folders and hands its message back up. Failures are told in different ways: some functions
 * return false, an empty text or -1, others throw through levanta.
 */
#include "UFuncaoGeralUtil.h"

#include "Abort.h"
#include "Codificacao.h"
#include "DataSet.h"
#include "ListaChaves.h"
#include "UValidadorMaiusculas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QAbstractSpinBox>

#include <zlib.h>

#include <stdexcept>
#include <typeinfo>

namespace {

// Connectives kept in lower case inside proper names.
const char* const kConectivos[6] = {" da ", " de ", " do ", " das ", " dos ", " e "};

// This table and the next are read in parallel by RemoveAcentos: the character at one position
// here is replaced by the one at the same position there. Both must keep the same length and
// order, so a new letter has to be added to both at once.
const QString kComAcento = QStringLiteral("áâãéêíóõúüñçÁÂÃÉÊÍÓÖÕÔÚÜÑÇ");
const QString kSemAcento = QStringLiteral("aaaeeioouuncAAAEEIOOOOUUNC");

// The message travels as UTF-8 inside the exception, so a handler has to read what() with fromUtf8
// to keep the accents.
[[noreturn]] void levanta(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// Key filter installed by SomenteNumeros: typed characters go through FiltraDigitos.
class TFiltroDigitos : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key before the edit sees it. Anything else goes to the base
    // class and reaches the edit as usual.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            // Only typed characters; shortcuts and editing keys pass (pasting is held by the validator).
            if (t.size() == 1 && t[0].unicode() >= 0x20 && t[0].unicode() != 0x7f
                && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                QChar c = t[0];
                TFuncaoGeralUtil::FiltraDigitos(c);
                // FiltraDigitos marks a refused character by turning it into a null one; a typed
                // "a" ends here, while "7" goes on.
                if (c.isNull()) return true;
            }
        }
        return QObject::eventFilter(obj, e);
    }
};

// Base is the role that text fields paint their background with, and Button the one used by combo
// boxes and buttons. Setting both lets one helper serve HabilitaEdit and HabilitaCombo.
void aplicaCorFundo(QWidget* w, const QColor& cor)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, cor);
    pal.setColor(QPalette::Button, cor);
    w->setPalette(pal);
}

// Read-only is not a property of QWidget, so each kind of editor is tried in turn. A widget of
// another kind is left as it is.
void aplicaSomenteLeitura(QWidget* w, bool somenteLeitura)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(somenteLeitura);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(somenteLeitura);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setReadOnly(somenteLeitura);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setReadOnly(somenteLeitura);
}

// The open form of that name: a window or an MDI child ("TFRM..." loses its T).
QWidget* achaForm(const QString& nomeForm)
{
    // A class-style name is accepted too: "TFRMCliente" is looked up as "FRMCliente", and the
    // comparison ignores case.
    QString nome = nomeForm.trimmed();
    if (nome.startsWith(QLatin1String("TFRM"), Qt::CaseInsensitive)) nome = nome.mid(1);
    if (nome.isEmpty()) return nullptr;
    QWidget* achado = nullptr;
    const QWidgetList todos = QApplication::allWidgets();
    for (QWidget* w : todos) {
        const bool form = w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (!form || w->objectName().compare(nome, Qt::CaseInsensitive) != 0) continue;
        // A visible form wins at once. A hidden one is kept as second choice, so a caller may get
        // a form that exists but is not on screen.
        if (w->isVisible()) return w;
        if (!achado) achado = w;
    }
    return achado;
}

// An MDI child sits inside a subwindow that carries the frame. Moving, raising or restoring must
// act on that subwindow, not on the form within it.
QWidget* molduraDoForm(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    return form;
}

QString trocaExtensao(const QString& arquivo, const QString& extensao)
{
    // A point counts as the start of an extension when it comes after the last slash. With "txt",
    // "/a.b/dados" becomes "/a.b/dados.txt" and "/a/dados.z" becomes "/a/dados.txt".
    const int barra = int(arquivo.lastIndexOf(QLatin1Char('/')));
    const int ponto = int(arquivo.lastIndexOf(QLatin1Char('.')));
    const QString base = ponto > barra ? arquivo.left(ponto) : arquivo;
    return base + QLatin1Char('.') + extensao;
}

bool temCuringa(const QString& nome) { return nome.contains(QLatin1Char('*')) || nome.contains(QLatin1Char('?')); }

// Copies a file (through a temporary beside the target, so a failed copy
// leaves the old file in place) or a folder with everything in it.
bool copiaItem(const QFileInfo& origem, const QString& destino, QString& erro)
{
    if (origem.isDir()) {
        if (!QDir().mkpath(destino)) {
            erro = QStringLiteral("Não foi possível criar a pasta ") + destino + QLatin1Char('.');
            return false;
        }
        const QFileInfoList itens = QDir(origem.absoluteFilePath())
                                        .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // The first item that fails ends the whole folder copy, with its message in erro. Items
        // copied before it stay at the destination.
        for (const QFileInfo& item : itens)
            if (!copiaItem(item, destino + QLatin1Char('/') + item.fileName(), erro)) return false;
        return true;
    }
    const QFileInfo alvo(destino);
    // Canonical paths see through links and "..", so the same file under two names is caught.
    // Without this test the replacement below would remove the source itself.
    if (alvo.exists() && alvo.canonicalFilePath() == origem.canonicalFilePath()) {
        erro = QStringLiteral("Origem e destino são o mesmo arquivo: ") + origem.absoluteFilePath();
        return false;
    }
    if (alvo.isDir()) {
        erro = QStringLiteral("Já existe uma pasta com o nome ") + destino + QLatin1Char('.');
        return false;
    }
    // The result is not checked here, because a folder that could not be made shows up as a failed
    // copy just below.
    QDir().mkpath(alvo.absolutePath());
    const QString temporario = destino + QStringLiteral(".copia~");
    // QFile::copy refuses to overwrite, so a temporary left by an interrupted run would block this
    // copy.
    QFile::remove(temporario);
    QFile fonte(origem.absoluteFilePath());
    if (!fonte.copy(temporario)) {
        erro = QStringLiteral("Não foi possível copiar ") + origem.absoluteFilePath() + QStringLiteral(": ") + fonte.errorString();
        QFile::remove(temporario);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old target has to go first. This
    // happens after the full copy is on disk.
    if (alvo.exists() && !QFile::remove(destino)) {
        QFile::remove(temporario);
        erro = QStringLiteral("Não foi possível substituir ") + destino + QLatin1Char('.');
        return false;
    }
    if (!QFile::rename(temporario, destino)) {
        QFile::remove(temporario);
        erro = QStringLiteral("Não foi possível gravar ") + destino + QLatin1Char('.');
        return false;
    }
    // The copy keeps the source's modification time, as the system's copy does.
    QFile copia(destino);
    // Keeping the time is a best effort: if the copy cannot be opened for writing, as with a
    // read-only file, it still counts as done.
    if (copia.open(QIODevice::ReadWrite)) copia.setFileTime(origem.lastModified(), QFileDevice::FileModificationTime);
    return true;
}

} // namespace

// ---------------------------------------------------------------- controls and windows

QColor TFuncaoGeralUtil::CorHabilitado() { return QColor(255, 251, 240); }

// Read from the application palette at each call, so the disabled colour follows the current
// theme, unlike the fixed colour for enabled fields.
QColor TFuncaoGeralUtil::CorDesabilitado() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

// Can be called repeatedly on the same edit. Validator and filter are recognised by their object
// names and are not created twice; both have the edit as parent and are destroyed with it. A
// validator under another name is replaced.
void TFuncaoGeralUtil::SomenteNumeros(QLineEdit* edit, bool instalaFiltro)
{
    if (!edit) return;
    // The rule holds for typed and pasted text alike (windows call this again after every move).
    static const char* const kNome = "validadorSomenteNumeros";
    if (!edit->validator() || edit->validator()->objectName() != QLatin1String(kNome)) {
        // The validator matches the whole text, so the pattern needs no anchors. The star also
        // lets the field be empty.
        auto* validador = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit);
        validador->setObjectName(QLatin1String(kNome));
        edit->setValidator(validador);
    }
    edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhDigitsOnly);
    static const char* const kFiltro = "filtroDigitos";
    // TFiltroDigitos is found by name because it has no meta-object of its own. A second filter on
    // the same edit would check every key twice.
    if (instalaFiltro && !edit->findChild<QObject*>(QLatin1String(kFiltro), Qt::FindDirectChildrenOnly)) {
        auto* filtro = new TFiltroDigitos(edit);
        filtro->setObjectName(QLatin1String(kFiltro));
        edit->installEventFilter(filtro);
    }
}

// Backspace is let through along with the digits 0 to 9. Any other character becomes a null one,
// which the caller must test for.
void TFuncaoGeralUtil::FiltraDigitos(QChar& key)
{
    if (key != QLatin1Char('\b') && !(key >= QLatin1Char('0') && key <= QLatin1Char('9'))) key = QChar(0);
}

// The check box drives four things together: enabled state, read-only state, keyboard focus and
// background. Call it after each change of the box, since nothing here connects to its signal.
void TFuncaoGeralUtil::HabilitaEdit(QCheckBox* check, QWidget* edit)
{
    if (!check || !edit) return;
    const bool liga = check->isChecked();
    edit->setEnabled(liga);
    // The flag is inverted: a ticked box means the text can be edited.
    aplicaSomenteLeitura(edit, !liga);
    edit->setFocusPolicy(liga ? Qt::StrongFocus : Qt::NoFocus);
    aplicaCorFundo(edit, liga ? CorHabilitado() : CorDesabilitado());
}

void TFuncaoGeralUtil::HabilitaCombo(QCheckBox* check, QComboBox* combo)
{
    if (!check || !combo) return;
    const bool liga = check->isChecked();
    combo->setEnabled(liga);
    combo->setFocusPolicy(liga ? Qt::StrongFocus : Qt::NoFocus);
    aplicaCorFundo(combo, liga ? CorHabilitado() : CorDesabilitado());
}

void TFuncaoGeralUtil::TextoCor(QLineEdit* edit, const QString& texto, const QColor& cor)
{
    if (!edit) return;
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, cor);
    edit->setPalette(pal);
    edit->setText(texto);
}

// A flag other than exactly "S" puts back the application's own text colour, so calling again with
// a new flag undoes an earlier highlight.
void TFuncaoGeralUtil::CorRotulo(const QString& flag, QLabel* rotulo, const QColor& cor)
{
    if (!rotulo) return;
    QPalette pal = rotulo->palette();
    pal.setColor(QPalette::WindowText,
                 flag == QLatin1String("S") ? cor : QApplication::palette().color(QPalette::WindowText));
    rotulo->setPalette(pal);
}

// Safe to repeat on the same form: edits that already have this validator are skipped, so
// validators do not pile up. Fields created after the call need another one.
void TFuncaoGeralUtil::MaiusculasForm(QWidget* form)
{
    if (!form) return;
    const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
    for (QLineEdit* e : edits) {
        // Plain edits only: not our own edits, nor the edit inside a spin box or combo box.
        if (e->metaObject() != &QLineEdit::staticMetaObject) continue;
        if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget())) continue;
        // Already upper-cased by this rule (another kind, such as the lot's, is its own).
        if (const QValidator* v = e->validator(); v && typeid(*v) == typeid(TValidadorMaiusculas)) continue;
        // The current validator is handed to the new one before being replaced, so the field's
        // earlier rule is not simply dropped here.
        e->setValidator(new TValidadorMaiusculas(e->validator(), e));
    }
}

// The caller must pass the column that shows campo, as the two are not compared. An unknown field
// or a blob leaves both order and title untouched.
void TFuncaoGeralUtil::OrdenaGrid(TClientDataSet* ds, const QString& campo, QTableView* grid, int coluna)
{
    if (!ds || !grid) return;
    const TField* f = ds->FindField(campo);
    if (!f || f->IsBlob()) return;
    QHeaderView* titulo = grid->horizontalHeader();
    try {
        ds->SortBy(f->FieldName);
        // The title of the sorted column is marked; the others are plain.
        titulo->setSortIndicatorShown(true);
        titulo->setSortIndicator(coluna, Qt::AscendingOrder);
    } catch (const EAbort&) {
        // A silent abort must reach the caller. Any other sorting error stops here and just hides
        // the sort mark.
        throw;
    } catch (const std::exception&) {
        titulo->setSortIndicatorShown(false);
    }
}

// Centres the form across the screen. A positive topo fixes the top edge; otherwise the form's
// middle is put at the screen height divided by divisor.
void TFuncaoGeralUtil::PosicionaForm(const QString& nomeForm, int divisor, int topo)
{
    QWidget* form = achaForm(nomeForm);
    if (!form) return;
    QWidget* janela = molduraDoForm(form);
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QSize t = tela->geometry().size();
    // A top-level window is measured with its title bar and borders, which frameGeometry includes.
    // For an MDI child the subwindow's own size already covers its frame.
    const QSize f = janela->isWindow() ? janela->frameGeometry().size() : janela->size();
    if (divisor < 1) divisor = 1;   // a zero divisor would stop the program
    const int esquerda = t.width() / 2 - f.width() / 2;
    int cima;
    if (topo > 0) {
        cima = topo;
    } else {
        // On a screen 1080 high, a form of 600 with divisor 2 starts at 540 - 300 = 240. A form of
        // 900 with divisor 3 gives 360 - 450 = -90, so divisor 2 is tried and gives 90. If the
        // result is still negative, the top is set to 1, which keeps the title bar within reach.
        cima = t.height() / divisor - f.height() / 2;
        if (cima < 0 && divisor > 2) cima = t.height() / (divisor - 1) - f.height() / 2;
        if (cima < 0) cima = 1;
    }
    janela->move(esquerda, cima);
}

// More than a question: a form that is found is also centred, restored from minimized or maximized
// and raised. A hidden form gives true as well, but is neither shown nor activated.
bool TFuncaoGeralUtil::FormAberto(const QString& nomeForm)
{
    QWidget* form = achaForm(nomeForm);
    if (!form) return false;
    PosicionaForm(nomeForm, 2, 0);
    QWidget* janela = molduraDoForm(form);
    // Just these two flags are cleared, so other window states survive.
    janela->setWindowState(janela->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela)) {
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    }
    janela->raise();
    if (janela->isVisible()) janela->activateWindow();
    return true;
}

// The hint reads like "3 de 120". Either button may be null, but without a dataset the old hints
// stay.
void TFuncaoGeralUtil::MostraPosicaoRegistro(QWidget* botao1, QWidget* botao2, TClientDataSet* ds)
{
    if (!ds) return;
    const QString dica = QString::number(ds->Position()) + QStringLiteral(" de ") + QString::number(ds->TotalRecords());
    if (botao1) botao1->setToolTip(dica);
    if (botao2) botao2->setToolTip(dica);
}

void TFuncaoGeralUtil::MostraPosicaoRegistro(QWidget* botao1, QWidget* botao2, const TListaChaves& lista)
{
    const QString dica = QString::number(lista.RecNo()) + QStringLiteral(" de ") + QString::number(lista.RecordCount());
    if (botao1) botao1->setToolTip(dica);
    if (botao2) botao2->setToolTip(dica);
}

// The background is filled with the painter's current brush, so the caller sets brush and font
// beforehand. A cell without an item is filled and gets no text.
void TFuncaoGeralUtil::CentralizaCelula(QTableWidget* grid, int coluna, const QRect& rect, int linha, QPainter* painter)
{
    if (!grid || !painter) return;
    painter->fillRect(rect, painter->brush());
    const QTableWidgetItem* item = grid->item(linha, coluna);
    const QString texto = item ? item->text() : QString();
    const QFontMetrics fm(painter->font());
    // The free space is split in two: in a column 100 wide, a text 40 wide starts 30 from the left
    // edge.
    const int x = rect.left() + (grid->columnWidth(coluna) - fm.horizontalAdvance(texto)) / 2;
    const int y = rect.top() + (grid->rowHeight(linha) - fm.height()) / 2;
    // drawText takes the baseline, not the top of the text, hence the added ascent.
    painter->drawText(QPoint(x, y + fm.ascent()), texto);
}

// Both values are worked out before the call, unlike with the ?: operator. An expression that is
// valid in one case alone must not be passed here.
QVariant TFuncaoGeralUtil::IIf(bool condicao, const QVariant& a, const QVariant& b) { return condicao ? a : b; }

// Walks up the parents, so any depth counts. A control is not inside itself, and a null argument
// gives false.
bool ControleDentroDe(const QWidget* controle, const QWidget* pai)
{
    if (!controle || !pai) return false;
    for (const QWidget* p = controle->parentWidget(); p; p = p->parentWidget())
        if (p == pai) return true;
    return false;
}

void AtualizaGrid(QAbstractItemView* grid)
{
    if (!grid) return;
    // The cells are painted on the viewport, a separate widget, so the view's own update would not
    // be enough to redraw them.
    grid->viewport()->update();
    grid->update();
}

// ---------------------------------------------------------------- texts

QString TFuncaoGeralUtil::PreencheTexto(const QString& texto, const QString& preenche, int largura, bool esquerda)
{
    if (largura <= 0) return QString();
    const QString enche = (preenche.isEmpty() ? QStringLiteral(" ") : preenche).repeated(largura);
    // Padding on the left keeps the end of the text, padding on the right its beginning. "7"
    // filled with "0" to 3 on the left gives "0007" and then "007"; a longer text is cut by the
    // same rule.
    return esquerda ? (enche + texto).right(largura) : (texto + enche).left(largura);
}

// A number longer than the width loses its leading digits: "12345" in 3 gives "345".
QString TFuncaoGeralUtil::ZerosEsquerda(const QString& numero, int largura)
{
    if (numero.size() == largura) return numero;
    if (largura <= 0) return QString();
    return (QStringLiteral("0").repeated(largura) + numero).right(largura);
}

QByteArray TFuncaoGeralUtil::Windows1252(const QString& texto) { return Codificacao::ParaWindows1252(texto); }

QString TFuncaoGeralUtil::DeWindows1252(const QByteArray& bytes) { return Codificacao::DeWindows1252(bytes); }

QString PreencheEsquerda(const QString& texto, QChar preenche, int largura)
{
    if (preenche.isNull()) preenche = QLatin1Char(' ');
    if (texto.size() < largura) return QString(largura - texto.size(), preenche) + texto;
    // A longer text keeps its beginning here, the opposite of ZerosEsquerda: "12345" in 3 gives
    // "123". The lower bound of 0 matters because left() with a negative count returns the whole
    // text.
    return texto.left(qMax(largura, 0));
}

QString TFuncaoGeralUtil::CentralizaTexto(const QString& texto)
{
    if (texto.size() > 60) return texto.left(60);
    // Centres on a line of 60 by adding spaces on the left alone: "ABCD" gets 30 - 2 = 28 of them.
    // Nothing is added on the right, so the result is usually shorter than 60.
    return QString(30 - int(texto.size()) / 2, QLatin1Char(' ')) + texto;
}

QString TFuncaoGeralUtil::TextoQuantidade(const QString& singular, const QString& plural, int quantidade)
{
    if (quantidade < 2) return QStringLiteral("1  ") + singular;
    return QString::number(quantidade) + QStringLiteral("  ") + plural;
}

// Removes the CR LF pair and puts nothing in its place, so "a\r\nb" becomes "ab". A lone line feed
// stays.
QString TFuncaoGeralUtil::RemoveQuebraLinha(const QString& texto)
{
    QString s = texto;
    return s.remove(QStringLiteral("\r\n"));
}

QString TFuncaoGeralUtil::RemoveAcentos(const QString& texto)
{
    QString s = texto;
    for (QChar& c : s) {
        const int i = int(kComAcento.indexOf(c));
        // Characters outside the table are kept, and the length of the text does not change.
        if (i >= 0) c = kSemAcento.at(i);
    }
    return s;
}

// "MARIA DA SILVA" is lowered, then capitalised to "Maria Da Silva", and the connectives turn it
// into "Maria da Silva".
QString NomeProprio(const QString& nome)
{
    QString s = nome.toLower();
    for (int i = 0; i < s.size(); ++i)
        if (i == 0 || s.at(i - 1) == QLatin1Char(' ')) s[i] = s.at(i).toUpper();
    for (const char* c : kConectivos) {
        const QString conectivo = QLatin1String(c);
        // The search ignores case to find " Da " and writes it back in lower case. The spaces are
        // part of the match, so a connective that opens or ends the name keeps its capital.
        s.replace(conectivo, conectivo, Qt::CaseInsensitive);
    }
    return s;
}

// An empty text gives no pieces, while "a;;b" split at ";" gives three, the middle one empty. A
// quote opens a quoted piece just at its start; elsewhere it is an ordinary character.
TArrayDinamico SeparaTexto(const QString& texto, QChar delimitador)
{
    TArrayDinamico pecas;
    const int n = int(texto.size());
    int i = 0;
    while (i < n) {
        QString peca;
        if (texto.at(i) == QLatin1Char('"')) {
            // Quoted piece: delimiters inside stay; a doubled quote is one quote.
            ++i;
            while (i < n) {
                if (texto.at(i) == QLatin1Char('"')) {
                    // Must be tested before the closing quote, or a doubled quote would end the
                    // piece early. A quote left open takes in the rest of the text.
                    if (i + 1 < n && texto.at(i + 1) == QLatin1Char('"')) {
                        peca += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                peca += texto.at(i++);
            }
        }
        while (i < n && texto.at(i) != delimitador) peca += texto.at(i++);
        pecas << peca;
        if (i < n) {          // at a delimiter
            ++i;
            // A delimiter at the very end means one more, empty piece: "a;" gives "a" and "". The
            // loop would stop without adding it.
            if (i == n) pecas << QString();
        }
    }
    return pecas;
}

QString GeraUUID(const QString& codigo)
{
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // A code of up to 7 characters becomes a prefix filled with zeros, so "123" gives "0000123-"
    // and the identifier. A blank or longer code is left out.
    if (!codigo.trimmed().isEmpty() && codigo.size() <= 7)
        return codigo.rightJustified(7, QLatin1Char('0')) + QLatin1Char('-') + guid;
    return guid;
}

// Only valor is put in upper case, so a and b must come in upper case to match. With "S" and "N",
// "s" gives "N"; a value that is neither gives "@".
QString TFuncaoGeralUtil::AlternaValor(const QString& valor, const QString& a, const QString& b)
{
    const QString v = valor.toUpper();
    if (v == a) return b;
    if (v == b) return a;
    return QStringLiteral("@");
}

int TFuncaoGeralUtil::NivelMenu(const QString& numero)
{
    if (numero.contains(QLatin1String("00.00.00")) || numero.size() == 2) return 1;
    if (numero.contains(QLatin1String("00.00")) || numero.size() == 5) return 2;
    if (numero.contains(QLatin1String("00")) || numero.size() == 8) return 3;
    return 4;
}

// ---------------------------------------------------------------- processes, files and the server

bool TFuncaoGeralUtil::ExecutaEAguarda(const QString& programa, const QStringList& parametros, int modoExibicao)
{
    Q_UNUSED(modoExibicao);   // no console window here: the output goes to the program's own
    if (programa.trimmed().isEmpty()) return false;
    QProcess processo;
    const QFileInfo info(programa);
    if (programa.contains(QLatin1Char('/'))) {
        // The path is made absolute because the working directory changes on the next line, and a
        // relative one could then point elsewhere.
        processo.setProgram(info.absoluteFilePath());
        processo.setWorkingDirectory(info.absolutePath());
    } else {
        processo.setProgram(programa);    // found through PATH
    }
    processo.setArguments(parametros);
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start();
    // True means that the program was started and waited for; its exit code is not looked at.
    // There is no time limit, so the calling thread stands still until the program ends.
    if (!processo.waitForStarted(-1)) return false;
    // With its input closed, a program that reads from it meets the end at once instead of waiting
    // forever.
    processo.closeWriteChannel();
    processo.waitForFinished(-1);
    return true;
}

bool TFuncaoGeralUtil::AbreEAguarda(const QString& arquivo, const QStringList& parametros, int modoExibicao)
{
    if (arquivo.trimmed().isEmpty()) return false;
    const QFileInfo info(arquivo);
    if (info.isFile() && info.isExecutable()) return ExecutaEAguarda(info.absoluteFilePath(), parametros, modoExibicao);
    // Documents go to the desktop's opener, which does not hand back a process to wait for.
    if (info.exists()) return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    const QUrl endereco(arquivo, QUrl::StrictMode);
    // A scheme of one letter is taken for a drive, as in "C:\dados", and not for an address.
    if (endereco.isValid() && endereco.scheme().size() > 1) return QDesktopServices::openUrl(endereco);
    return false;
}

bool CopiaArquivos(const QString& origem, const QString& destino, QString* erro)
{
    return CopiaArquivos(QStringList{origem}, destino, erro);
}

// Every plain source is checked before the first copy, so a missing one stops the run with nothing
// written. A failure during copying ends the loop, and files already copied stay.
bool CopiaArquivos(const QStringList& origens, const QString& destino, QString* erro)
{
    QString mensagem;
    bool ok = false;
    try {
        QFileInfoList fontes;
        bool varias = origens.size() > 1;
        for (const QString& origem : origens) {
            const QFileInfo info(origem);
            if (temCuringa(info.fileName())) {
                varias = true;
                fontes += QDir(info.absolutePath())
                              .entryInfoList({info.fileName()}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            } else if (info.exists()) {
                fontes << info;
            } else {
                throw std::runtime_error(
                    (QStringLiteral("Arquivo não encontrado: ") + origem).toStdString());
            }
        }
        if (fontes.isEmpty() || destino.trimmed().isEmpty())
            throw std::runtime_error(QStringLiteral("Nenhum arquivo encontrado para copiar.").toStdString());
        // Several sources, a mask or an existing folder: the destination is a folder.
        const bool paraPasta = varias || QFileInfo(destino).isDir() || destino.endsWith(QLatin1Char('/'));
        ok = true;
        for (const QFileInfo& fonte : fontes) {
            const QString alvo = paraPasta ? QDir(destino).filePath(fonte.fileName()) : destino;
            if (!copiaItem(fonte, alvo, mensagem)) {
                ok = false;
                break;
            }
        }
    } catch (const std::exception& e) {
        ok = false;
        mensagem = QString::fromUtf8(e.what());
    }
    // The message is cleared on success, so a caller can reuse the same variable. A null pointer
    // means the caller wants no message.
    if (erro) *erro = ok ? QString() : mensagem;
    return ok;
}

QString ArquivoMaisRecente(const QString& arquivo1, const QString& arquivo2)
{
    const QFileInfo a(arquivo1), b(arquivo2);
    if (!a.exists() || !b.exists()) levanta(QStringLiteral("Um dos arquivos informados não existe ou não está acessível."));
    // A folder exists but gets no date here, so it ends in the second error. With equal times the
    // first file is returned.
    const QDateTime da = a.isFile() ? a.lastModified() : QDateTime();
    const QDateTime db = b.isFile() ? b.lastModified() : QDateTime();
    if (!da.isValid() || !db.isValid())
        levanta(QStringLiteral("Erro ao obter data de modificação de um dos arquivos informados."));
    return db > da ? arquivo2 : arquivo1;
}

// -1 means that nothing exists at that path, and 0 stands for an empty file as well as for a
// folder.
qint64 TamanhoArquivo(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists()) return -1;
    return info.isFile() ? info.size() : 0;
}

void TFuncaoGeralUtil::ListaArquivos(const QString& pasta, const QString& mascara, QStringList& lista)
{
    lista.clear();
    // The two parts are simply joined, so pasta needs its final slash: "/dados" with "*.txt" would
    // look in "/" for "dados*.txt". The list gets bare names, folders included, in no set order.
    const QString caminho = pasta + mascara;
    const int barra = int(caminho.lastIndexOf(QLatin1Char('/')));
    const QString dir = barra < 0 ? QStringLiteral(".") : (barra == 0 ? QStringLiteral("/") : caminho.left(barra));
    QString filtro = caminho.mid(barra + 1);
    if (filtro.isEmpty()) return;
    if (filtro == QLatin1String("*.*")) filtro = QStringLiteral("*");   // as the system's mask: names without a point too
    const QDir d(dir);
    if (!d.exists()) return;
    lista = d.entryList({filtro}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
}

// Gives 32 upper-case hexadecimal digits, or an empty text when the file cannot be read. Compare
// with another sum in the same case.
QString MD5Arquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly)) return QString();
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&f)) return QString();
    return QString::fromLatin1(md5.result().toHex().toUpper());
}

bool DescompactaArquivo(const QString& arquivo, const QString& extensao)
{
    if (!QFileInfo(arquivo).isFile()) return false;
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) return false;
    const QString destino = trocaExtensao(arquivo, extensao);
    // Written aside and put in place only when the whole stream was inflated:
    // a damaged file never leaves a half-written result behind.
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly)) return false;

    z_stream zs{};
    // inflateInit expects a zlib header, so a gzip or raw deflate stream is refused as damaged.
    if (inflateInit(&zs) != Z_OK) return false;
    constexpr int kBloco = 64 * 1024;
    QByteArray in(kBloco, Qt::Uninitialized), out(kBloco, Qt::Uninitialized);
    int ret = Z_OK;
    bool falhou = false;
    do {
        const qint64 lidos = entrada.read(in.data(), kBloco);
        if (lidos < 0) {
            falhou = true;
            break;
        }
        // Input that ends before the end of the stream leaves ret short of Z_STREAM_END, and the
        // test after the loop treats the file as incomplete.
        if (lidos == 0) break;
        zs.avail_in = uInt(lidos);
        zs.next_in = reinterpret_cast<Bytef*>(in.data());
        // One input block can inflate to many output blocks. A full output buffer means more may
        // be waiting, so inflate is called again before the next read replaces the input.
        do {
            zs.avail_out = kBloco;
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            ret = inflate(&zs, Z_NO_FLUSH);
            if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR) {
                falhou = true;
                break;
            }
            const qint64 produzidos = kBloco - qint64(zs.avail_out);
            if (saida.write(out.constData(), produzidos) != produzidos) {
                falhou = true;
                break;
            }
        } while (zs.avail_out == 0 && ret != Z_STREAM_END);
    } while (!falhou && ret != Z_STREAM_END);
    // Reached by every way out of the loop, since errors break instead of returning; that frees
    // zlib's memory in all cases.
    inflateEnd(&zs);

    if (falhou || ret != Z_STREAM_END) {
        saida.cancelWriting();
        return false;
    }
    if (!saida.commit()) return false;
    return QFileInfo::exists(destino);
}

// Finds the pattern anywhere in the text, so a caller who wants the whole text matched must add
// anchors. An invalid pattern counts as no match.
bool CasaExpressaoRegular(const QString& texto, const QString& expressao, bool multiLinha)
{
    const QRegularExpression re(expressao, multiLinha ? QRegularExpression::MultilineOption
                                                      : QRegularExpression::NoPatternOption);
    if (!re.isValid()) return false;
    return re.match(texto).hasMatch();
}

QString VersaoMenor(const QString& versao1, const QString& versao2)
{
    const QString v1 = versao1.trimmed().isEmpty() ? QStringLiteral("0.0.0.0") : versao1;
    const QString v2 = versao2.trimmed().isEmpty() ? QStringLiteral("0.0.0.0") : versao2;
    const QString formato = QStringLiteral("\\d+\\.\\d+\\.\\d+\\.\\d+");
    if (!CasaExpressaoRegular(v1, formato)) levanta(QStringLiteral("A versão 1 informada é inválida."));
    if (!CasaExpressaoRegular(v2, formato)) levanta(QStringLiteral("A versão 2 informada é inválida."));
    const auto chave = [](const QString& v) {
        QString k;
        for (const QString& parte : v.split(QLatin1Char('.'))) k += parte.rightJustified(5, QLatin1Char('0'));
        return k;
    };
    const QString k1 = chave(v1), k2 = chave(v2);
    const QString menor = QString::compare(k1, k2) <= 0 ? k1 : k2;
    QStringList partes;
    for (int i = 0; i < 4; ++i) partes << QString::number(menor.mid(i * 5, 5).toLongLong());
    return partes.join(QLatin1Char('.'));
}

// The result is either empty or an existing folder with a final slash, so a file name can be
// appended directly.
QString TFuncaoGeralUtil::PastaFirebird()
{
    // The server's root folder as Firebird itself finds it, else the usual installation.
    QString pasta = qEnvironmentVariable("FIREBIRD");
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) pasta = QStringLiteral("/opt/firebird");
    if (!QFileInfo(pasta).isDir()) return QString();
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// The pause is fator milliseconds for each unit given by DobraSegundos: with fator 10 and a
// reference 75 seconds away, 10 * 45 = 450 ms. An invalid reference means no pause. The calling
// thread sleeps meanwhile.
void TFuncaoGeralUtil::PausaConcorrencia(int fator, const QDateTime& referencia)
{
    const qint64 s = referencia.isValid() ? qAbs(referencia.secsTo(QDateTime::currentDateTime())) : 0;
    const qint64 ms = qint64(fator) * DobraSegundos(s);
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

// Up to 30 the seconds pass unchanged; beyond that they cycle from 30 to 59, so 59 stays 59, 60
// gives 30 and 75 gives 45. This keeps the pause bounded however old the reference is.
int TFuncaoGeralUtil::DobraSegundos(qint64 s)
{
    return int(s <= 30 ? s : 30 + s % 30);
}

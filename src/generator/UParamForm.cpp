/*
 * Asks for the parameter values of a report, one row per item of the generator's Parametros, and
 * writes the answers back into those items. Executa loads the items and has Monta build the rows,
 * then either checks values the caller already gave or shows the window. Confirma moves answers
 * from the editors to the items, both for the buttons and for given values. When a given value is
 * refused or missing, Confirma or Recusa opens the window itself, so m_mostrando, m_abriu and the
 * generator's ValoresDados tell which outcome counts. The form reaches the generator through the
 * PedeParametros hook set at startup.
 */
#include "UParamForm.h"

#include "Db.h"
#include "Dialogs.h"
#include "UDMGeral.h"
#include "UGenerator.h"
#include "UPesquisaGerador.h"

#include <QToolButton>

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

TParamForm::TParamForm(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    setObjectName(QStringLiteral("frmGeradorParam"));
    setWindowTitle(TdmGeral::TituloSistema() + QStringLiteral(" - Parâmetros de Impressão"));
    setMinimumWidth(420);
}

// Matches the object name that Monta gives each editor, which is the parameter's Name, case
// included; null when no row has it.
QWidget* TParamForm::Editor(const QString& nome) const
{
    for (const TLinha& l : m_linhas) {
        QWidget* w = l.edit ? static_cast<QWidget*>(l.edit) : static_cast<QWidget*>(l.lista);
        if (w && w->objectName() == nome) return w;
    }
    return nullptr;
}

// Goes through the row's index into Parametros, so the items must keep their order while the form
// lives.
QLabel* TParamForm::Rotulo(const QString& nome) const
{
    for (const TLinha& l : m_linhas)
        if (m_gerador.Parametros[l.item].Name == nome) return l.rotulo;
    return nullptr;
}

// Expects the items to be loaded already, and runs once per form because it appends to m_linhas
// and sets the dialog's layout.
void TParamForm::Monta()
{
    QString cabecalho = m_gerador.SQLConnection()
                            .selectValue(QStringLiteral("SELECT TEXTO FROM CATEGORIA WHERE COD = ?"), {m_gerador.Categoria.Codigo})
                            .toString()
                            .trimmed();
    if (cabecalho.isEmpty()) cabecalho = QStringLiteral("Informe um valor para cada parâmetro.");
    lblTitulo = new QLabel(cabecalho, this);
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(10);
    lblTitulo->setFont(f);
    auto* corpo = new QWidget;
    auto* grade = new QGridLayout(corpo);
    TGeradorParams& ps = m_gerador.Parametros;
    for (int i = 0; i < ps.Count(); ++i) {
        const TGeradorParamsItem& p = ps[i];
        TLinha linha;
        linha.item = i;
        linha.rotulo = new QLabel((p.Requerido ? QStringLiteral("* ") : QString()) + p.Texto, corpo);
        linha.rotulo->setToolTip(linha.rotulo->text());
        // An underlined label marks an item whose answer Confirma stores as a Filter as well as a
        // Valor.
        if (!p.Parametro) {
            QFont u = linha.rotulo->font();
            u.setUnderline(true);
            linha.rotulo->setFont(u);
        }
        QWidget* editor = nullptr;
        if (p.EhLista()) {
            linha.lista = new QComboBox(corpo);
            for (const auto& e : p.Escolhas()) linha.lista->addItem(e.first, e.second);
            // An initial choice past the end leaves nothing selected: with 3 choices, index 3
            // becomes -1, which Confirma takes as missing when the item is required.
            linha.lista->setCurrentIndex(p.EscolhaInicial() < linha.lista->count() ? p.EscolhaInicial() : -1);
            editor = linha.lista;
        } else {
            linha.edit = new QLineEdit(corpo);
            QString texto;
            if (p.Parametro && p.EhData()) {
                // A stored '31.12.2023' in quotes is shown as 31/12/2023. Only a blank value
                // becomes today's date; other unreadable text stays in the editor for Confirma to
                // refuse.
                texto = QString(p.Valor).remove(QLatin1Char('\'')).replace(QLatin1Char('.'), QLatin1Char('/'));
                if (!ParametrosGerador::Data(texto).isValid() && texto.trimmed().isEmpty())
                    texto = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            } else if (p.Parametro) {
                texto = p.Valor.isEmpty() ? QStringLiteral("0") : p.Valor;
            } else {
                texto = m_gerador.ValoresDados ? p.Valor : QString();
            }
            linha.edit->setText(texto);
            editor = linha.edit;
            linha.edit->installEventFilter(this);
            if (p.CommandText.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
                auto* sbt = new QToolButton(corpo);
                sbt->setObjectName(QStringLiteral("sbt") + p.Name);
                sbt->setText(QStringLiteral("..."));
                sbt->setToolTip(QStringLiteral("Pesquisa"));
                sbt->setAutoRaise(true);
                sbt->setFixedSize(21, 21);
                linha.edit->setToolTip(QStringLiteral("Pressione F2 para Pesquisar"));
                // The click comes long after this iteration, so the lambda holds its own copy of
                // the name.
                const QString nome = p.Name;
                connect(sbt, &QToolButton::clicked, this, [this, nome] { PesquisaValor(nome); });
                grade->addWidget(sbt, i, 2);
            }
        }
        editor->setObjectName(p.Name);
        grade->addWidget(linha.rotulo, i, 0);
        grade->addWidget(editor, i, 1);
        m_linhas.append(linha);
        if (linha.lista) {
            // The row is local to the loop, so the handler keeps a copy; the widget pointers in it
            // stay valid as long as the form's widgets do.
            const TLinha copia = linha;
            connect(linha.lista, &QComboBox::activated, this, [this, copia] { ItemClick(copia); });
        }
    }
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Confirma writes the values in either case, but the dialog is closed only while Mostra is
        // running it.
        if (Confirma() && m_mostrando) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_gerador.TemExportacao()) {
        btnExport = new QPushButton(m_gerador.Exportacao == 1 ? QStringLiteral("Excel") : QStringLiteral("Texto"), this);
        btnExport->setObjectName(QStringLiteral("btnExport"));
        connect(btnExport, &QPushButton::clicked, this, [this] {
            if (Confirma() && m_mostrando) done(Exporta);
        });
    }
    auto* rolagem = new QScrollArea(this);
    // The scroll area takes ownership of corpo, which was created without a parent.
    rolagem->setWidget(corpo);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancel);
    if (btnExport) botoes->addWidget(btnExport);
    botoes->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTitulo);
    v->addWidget(rolagem);
    v->addLayout(botoes);
}

// Enables every editor first, so that what an earlier choice disabled comes back, then applies the
// rules of the current choice. With "[A|1][B|2]" in Invalidar and index 1 selected, only the
// editor named A is disabled. Indexes count from 0, and names without an editor are ignored.
void TParamForm::ItemClick(const TLinha& linha)
{
    for (const TLinha& l : m_linhas) (l.edit ? static_cast<QWidget*>(l.edit) : l.lista)->setEnabled(true);
    static const QRegularExpression regra(QStringLiteral("\\[([^|\\]]*)\\|(\\d+)\\]"));
    const QString regras = m_gerador.Parametros[linha.item].Invalidar;
    for (auto it = regra.globalMatch(regras); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2).toInt() != linha.lista->currentIndex()) continue;
        if (QWidget* w = Editor(m.captured(1).trimmed())) w->setEnabled(false);
    }
}

// The flag lets the buttons close the window and keeps Confirma and Recusa from opening a second
// one inside it.
int TParamForm::Mostra()
{
    m_mostrando = true;
    const int r = Exibe ? Exibe(*this) : exec();
    m_mostrando = false;
    return r;
}

int TParamForm::Executa()
{
    if (!m_gerador.ValoresDados) m_gerador.Parametros.CarregaParametros(m_gerador.SQLConnection(), m_gerador.CodigoDocumento,
                                                                       !m_gerador.ModoDesenho);
    Monta();
    setResult(QDialog::Accepted);
    // Without parameters there is nothing to ask, so the report goes ahead with no window.
    if (m_gerador.Parametros.Count() == 0) return QDialog::Accepted;
    // Given values pass through the same editors and checks as typed ones; the window appears only
    // if one fails.
    if (m_gerador.ValoresDados) {
        if (Confirma()) return QDialog::Accepted;
        // A refused or missing value opened the form: its outcome decides.
        return m_abriu ? result() : int(QDialog::Rejected);
    }
    return Mostra();
}

// Works in two passes: the first checks and stores row by row, stopping at the first refusal with
// the earlier rows already stored; the second looks for required values still missing. True means
// that neither found a problem.
bool TParamForm::Confirma()
{
    TGeradorParams& ps = m_gerador.Parametros;
    const QString titulo = TGenerator::Titulo();
    auto nome = [](const TGeradorParamsItem& p) { return p.Texto.isEmpty() ? p.Name : p.Texto; };
    for (const TLinha& l : m_linhas) {
        TGeradorParamsItem& p = ps[l.item];
        if (l.edit) {
            const QString t = l.edit->text();
            // A date with only its slashes is not empty after trimming, hence the second test.
            const bool vazio = t.trimmed().isEmpty() || t == QLatin1String("  /  /    ");
            // With given values an empty required field is not reported here; the second pass
            // finds it and opens the form.
            if (p.Requerido && vazio && !m_gerador.ValoresDados) {
                Dialogs::message(TMsgIcon::Information, titulo, p.Mensagem());
                l.edit->setFocus();
                return false;
            }
            if (!vazio && p.Parametro && p.EhNumero() && !ParametrosGerador::NumerosValidos(t))
                return Recusa(l, QStringLiteral("O parâmetro \"%1\" aceita apenas números separados por vírgula.").arg(nome(p)));
            if (!vazio && p.Parametro && p.EhData() && !ParametrosGerador::Data(t).isValid())
                return Recusa(l, QStringLiteral("O parâmetro \"%1\" não é uma data válida.").arg(nome(p)));
            if (!p.Parametro && !vazio) {
                QString erro;
                if (!ParametrosGerador::Filtro(p, t, &erro)) return Recusa(l, erro);
                p.Filter = t;
            }
            p.Valor = vazio ? QString() : t.trimmed();
        } else if (l.lista) {
            if (p.Requerido && l.lista->currentIndex() < 0 && !m_gerador.ValoresDados) {
                Dialogs::message(TMsgIcon::Information, titulo, p.Mensagem());
                l.lista->setFocus();
                return false;
            }
            // Stores the data of the choice, not its visible text; with nothing selected the item
            // keeps its former Valor.
            if (l.lista->currentIndex() >= 0) p.Valor = l.lista->currentData().toString();
            if (!p.Parametro) p.Filter = p.Valor;
        }
    }
    // Required values still missing (given by a screen as empty or "0"):
    // the form opens with only their editors enabled.
    bool falta = false;
    for (const TLinha& l : m_linhas) {
        const TGeradorParamsItem& p = ps[l.item];
        if (!p.Requerido) continue;
        QWidget* w = l.edit ? static_cast<QWidget*>(l.edit) : l.lista;
        // A "0" passes the first pass as filled but counts as missing here, so a required edit
        // holding "0" makes Confirma return false.
        const bool semValor = l.lista ? l.lista->currentIndex() < 0 : (p.Valor.isEmpty() || p.Valor == QLatin1String("0"));
        w->setEnabled(semValor);
        falta = falta || semValor;
    }
    if (!falta) {
        setResult(QDialog::Accepted);
        return true;
    }
    // Cleared before the window opens, because the OK pressed there runs Confirma again and must
    // then treat the values as typed by the user.
    m_gerador.ValoresDados = false;
    if (!m_mostrando) {
        for (const TLinha& l : m_linhas)
            if (!ps[l.item].Requerido) (l.edit ? static_cast<QWidget*>(l.edit) : l.lista)->setEnabled(false);
        m_abriu = true;
        // The inner Confirma stores the values; this outer call still returns false, and Executa
        // reads the outcome from result().
        setResult(Mostra());
    }
    return false;
}

// Always returns false, so Confirma can return it directly. The row must have a line edit, which
// is used without a test.
bool TParamForm::Recusa(const TLinha& linha, const QString& mensagem)
{
    Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(), mensagem);
    // When the user is already answering, the message and the focus are enough; otherwise the
    // window is opened below.
    if (!m_gerador.ValoresDados || m_mostrando) {
        linha.edit->setFocus();
        return false;
    }
    m_gerador.ValoresDados = false;
    const TGeradorParams& ps = m_gerador.Parametros;
    for (const TLinha& l : m_linhas) {
        const TGeradorParamsItem& p = ps[l.item];
        // Reads the editors instead of Valor, since Confirma stopped at the refused row and has
        // not stored the later ones.
        const bool falta = p.Requerido && (l.lista ? l.lista->currentIndex() < 0
                                                   : l.edit->text().trimmed().isEmpty() || l.edit->text().trimmed() == QLatin1String("0"));
        (l.edit ? static_cast<QWidget*>(l.edit) : l.lista)->setEnabled(l.item == linha.item || falta);
    }
    linha.edit->setFocus();
    m_abriu = true;
    setResult(Mostra());
    return false;
}

// Runs the search command stored for the parameter and puts the chosen value in its editor. List
// rows, parameters without a stored record and an empty result change nothing.
void TParamForm::PesquisaValor(const QString& nome)
{
    auto* edit = qobject_cast<QLineEdit*>(Editor(nome));
    if (!edit) return;
    const auto l = m_gerador.SQLConnection().select(
        QStringLiteral("SELECT COMANDO, RETORNO, ALIAS_RETORNO FROM CATEGORIA_PARAMETROS "
                       "WHERE GERADOR_COD = ? AND UPPER(NOME) = UPPER(?) ORDER BY COD"),
        {m_gerador.CodigoDocumento, nome});
    if (l.isEmpty()) return;
    // The alias, when filled, takes precedence over RETORNO as the column to bring back.
    const QString retorno = l[0][2].toString().trimmed().isEmpty() ? l[0][1].toString().trimmed() : l[0][2].toString().trimmed();
    TfrmPesquisaGerador pesquisa(m_gerador, this);
    const QString valor = pesquisa.Pesquisa(retorno, l[0][0].toString());
    if (valor.isEmpty()) return;
    const QString atual = edit->text().trimmed();
    // Choices accumulate as a comma list: "0" and 12 give "12", then 15 gives "12, 15".
    edit->setText(atual.isEmpty() || atual == QLatin1String("0") ? valor : atual + QStringLiteral(", ") + valor);
    edit->setCursorPosition(int(edit->text().size()));
}

bool TParamForm::eventFilter(QObject* o, QEvent* e)
{
    // The editor's object name is the parameter name, so F2 needs no other lookup; returning true
    // keeps the key from the editor.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2)
        if (auto* edit = qobject_cast<QLineEdit*>(o)) {
            PesquisaValor(edit->objectName());
            return true;
        }
    return QDialog::eventFilter(o, e);
}

void TParamForm::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next field; passed on to QDialog it would press the default button and
    // could confirm a half-filled form.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

namespace {
void instalaFormulario()
{
    TGenerator::PedeParametros = [](TGenerator& g) {
        TParamForm form(g);
        const int r = form.Executa();
        // Set on every run, so a cancelled or plain OK run also clears an earlier export request.
        g.ExportarDados = r == TParamForm::Exporta;
        return r == QDialog::Accepted || r == TParamForm::Exporta;
    };
}
// Qt calls the function when the application object is constructed, so the hook is in place
// without any explicit call.
Q_COREAPP_STARTUP_FUNCTION(instalaFormulario)
} // namespace

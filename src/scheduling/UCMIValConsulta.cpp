/*
 * Keeps the table of amounts per speciality: the grid lists the stored rows, and the fields above
 * it hold one row being typed or shown. FormShow loads cdsValores and leaves the fields blank; a
 * click on the grid or a navigation button moves the dataset cursor and mostraRegistro copies that
 * row into the fields. m_alterado records that the user changed something, and SalvaPendencias
 * consults it before the form moves to another row. Saving and deleting both find the row by its
 * speciality, then reopen the dataset so the grid shows the result.
 */
#include "UCMIValConsulta.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_CLASSE(TfrmCMIValConsulta);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The session user's code as a number, for the usuario_cod column. With no dmGeral, or a code that
// is not a number, ok stays false and the result is a null of type LongLong instead of a
// misleading 0.
QVariant usuarioSessao()
{
    bool ok = false;
    const qlonglong v = dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong(&ok) : 0;
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// Writes an amount the Brazilian way with two decimals, 1234.5 as "1.234,50", a form that Valor
// reads back. A null becomes empty text, so a missing amount is not shown as zero.
QString mostraValor(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

} // namespace

// Bad text and empty text give the same invalid QVariant, so a caller that must tell them apart
// looks at the text too, as SalvaPendencias does.
QVariant TfrmCMIValConsulta::Valor(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty()) return QVariant();
    // Only when there is a comma are points taken as thousands separators: "1.234,56" becomes
    // "1234.56". Without a comma the point is the decimal mark, so "50.00" stays 50.
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0) return QVariant();
    // Rounded to cents and returned as text with two decimals: "7,5" gives "7.50".
    return QString::number(std::round(v * 100) / 100, 'f', 2);
}

TfrmCMIValConsulta::TfrmCMIValConsulta(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIValConsulta"));
    setWindowTitle(S("Valor Consulta / Reconsulta"));
    cdsValores = new TClientDataSet(this, S("cdsValores"));
    cdsValores->Tag = 1;
    dbedtCod = componente<QLineEdit>(this, "dbedtCod");
    dbedtCod->setMaximumWidth(80);
    // The code is for display only. Rows are written and deleted by speciality, so nothing typed
    // here would have an effect.
    dbedtCod->setReadOnly(true);
    dbedtCod->setFocusPolicy(Qt::NoFocus);
    dbedtCodEspec = componente<QLineEdit>(this, "dbedtCodEspec");
    dbedtCodEspec->setMaximumWidth(70);
    dbedtCodEspec->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), dbedtCodEspec));
    spbtnEspec = botao<QToolButton>(this, "spbtnEspec", S("..."));
    spbtnEspec->setAccessibleName(S("Pesquisar especialidade"));
    spbtnEspec->setFocusPolicy(Qt::NoFocus);
    edtNomeEspec = componente<QLineEdit>(this, "edtNomeEspec");
    edtNomeEspec->setReadOnly(true);
    edtNomeEspec->setFocusPolicy(Qt::NoFocus);
    dbedtVlrConsulta = componente<QLineEdit>(this, "dbedtVlrConsulta");
    dbedtVlrRecons = componente<QLineEdit>(this, "dbedtVlrRecons");
    for (QLineEdit* e : {dbedtVlrConsulta, dbedtVlrRecons}) {
        e->setMaximumWidth(100);
        // This only limits the keys: digits and points, then at most one comma and two decimals.
        // Text such as "1.2.3" still passes and is refused later by Valor.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9.]*,?[0-9]{0,2}")), e));
    }
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    grdValores = componente<QTableView>(this, "grdValores");
    grdValores->setAccessibleName(S("Valores das consultas"));
    m_modelo = new TDataSetModel(cdsValores, this);
    // The query also brings cod, which the grid does not show; mostraRegistro reads it from the
    // dataset.
    m_modelo->SetColumns({S("ESPEC_COD"), S("NOME"), S("VLRCONSULTA"), S("VLRRECONS")},
                         {S("Espec."), S("Especialidade"), S("Consulta"), S("Reconsulta")});
    grdValores->setModel(m_modelo);
    grdValores->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdValores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdValores->verticalHeader()->hide();
    grdValores->setColumnWidth(1, 240);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", S("Excluir"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* g = new QGridLayout;
    auto* l0 = new QHBoxLayout;
    l0->addWidget(dbedtCod);
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst, btnPrior, btnNext, btnLast}) l0->addWidget(w);
    l0->addStretch();
    g->addWidget(rotulo(S("Código:"), dbedtCod, this), 0, 0);
    g->addLayout(l0, 0, 1);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(dbedtCodEspec);
    l1->addWidget(spbtnEspec);
    l1->addWidget(edtNomeEspec, 1);
    g->addWidget(rotulo(S("Espec.:"), dbedtCodEspec, this), 1, 0);
    g->addLayout(l1, 1, 1);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(dbedtVlrConsulta);
    l2->addWidget(rotulo(S("Reconsulta:"), dbedtVlrRecons, this));
    l2->addWidget(dbedtVlrRecons);
    l2->addStretch();
    g->addWidget(rotulo(S("Consulta:"), dbedtVlrConsulta, this), 2, 0);
    g->addLayout(l2, 2, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdValores, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnExcluir, btnCancelar, btnFechar}));
    resize(560, 400);
    setTabOrder(dbedtCodEspec, dbedtVlrConsulta);
    setTabOrder(dbedtVlrConsulta, dbedtVlrRecons);

    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodEspec}) w->installEventFilter(this);
    // textEdited is emitted for the user's typing and not for setText, so code that fills a field
    // on the user's behalf has to set m_alterado itself, as spbtnEspecClick does.
    for (QLineEdit* e : {dbedtCodEspec, dbedtVlrConsulta, dbedtVlrRecons})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_carregando) m_alterado = true;
        });
    connect(grdValores, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Pending changes are settled before the cursor moves; if they cannot be saved, the fields
        // keep what was typed.
        if (!SalvaPendencias(true)) return;
        // Model rows count from 0 and record numbers from 1.
        cdsValores->SetRecNo(i.row() + 1);
        mostraRegistro();
    });
    connect(spbtnEspec, &QToolButton::clicked, this, &TfrmCMIValConsulta::spbtnEspecClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIValConsulta::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCMIValConsulta::btnExcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMIValConsulta::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    LigaNavegacaoCMI(this, btnFirst, btnPrior, btnNext, btnLast);
}

void TfrmCMIValConsulta::abreValores()
{
    cdsValores->Close();
    cdsValores->SetConnection(Conexao());
    // The left join keeps an amount whose speciality is no longer in atividadesp; its name is then
    // null.
    cdsValores->CommandText = S("select v.cod, v.espec_cod, a.nome, v.vlrconsulta, v.vlrrecons from cmivalcons v "
                                " left join atividadesp a on a.cod = v.espec_cod order by a.nome");
    try {
        // A failure is only reported here. The methods that read rows test Active() and IsEmpty()
        // before they touch a field.
        cdsValores->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
}

void TfrmCMIValConsulta::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    abreValores();
    NovoRegistro();
}

// Empties the fields for a new entry and drops unsaved changes without asking; callers that want
// to keep them call SalvaPendencias first.
void TfrmCMIValConsulta::NovoRegistro()
{
    m_carregando = true;
    qint64 proximo = 0;
    try {
        // An increment of 0 reads the generator without advancing it: at 41 the form shows 42. The
        // number is a forecast, since nothing is reserved, and it is not sent when saving. If the
        // query fails, 0 is shown.
        proximo = Conexao()->selectValue(S("select gen_id(gen_cmivalcons, 0) + 1 from rdb$database")).toLongLong();
    } catch (const DbError&) {
    }
    dbedtCod->setText(QString::number(proximo));
    for (QLineEdit* e : {dbedtCodEspec, edtNomeEspec, dbedtVlrConsulta, dbedtVlrRecons}) e->clear();
    m_alterado = false;
    m_carregando = false;
    // Focus is moved only once the form is on screen.
    if (isVisible()) dbedtCodEspec->setFocus();
}

// Copies the dataset's current row into the fields. The caller places the cursor first; with a
// closed or empty dataset the fields stay as they are.
void TfrmCMIValConsulta::mostraRegistro()
{
    if (!cdsValores->Active() || cdsValores->IsEmpty()) return;
    m_carregando = true;
    dbedtCod->setText(cdsValores->FieldByName(S("cod"))->AsString());
    dbedtCodEspec->setText(cdsValores->FieldByName(S("espec_cod"))->AsString());
    dbedtVlrConsulta->setText(mostraValor(cdsValores->FieldByName(S("vlrconsulta"))->Value()));
    dbedtVlrRecons->setText(mostraValor(cdsValores->FieldByName(S("vlrrecons"))->Value()));
    MostraEspecialidade();
    TFuncaoGeral::MostraPosicaoRegistro(btnFirst, btnLast, cdsValores);
    // Cleared last, so a row just loaded does not count as changed.
    m_alterado = false;
    m_carregando = false;
}

void TfrmCMIValConsulta::MostraEspecialidade()
{
    // The name is cleared before the lookup, so an empty or unknown code, or a failed query,
    // leaves it empty. SalvaPendencias relies on this to refuse a speciality that does not exist.
    edtNomeEspec->clear();
    const QString t = dbedtCodEspec->text().trimmed();
    if (t.isEmpty()) return;
    try {
        edtNomeEspec->setText(Conexao()->selectValue(S("select nome from atividadesp where cod = ?"), {t.toLongLong()}).toString());
    } catch (const DbError&) {
    }
}

void TfrmCMIValConsulta::dbedtCodEspecExit() { MostraEspecialidade(); }

void TfrmCMIValConsulta::spbtnEspecClick()
{
    QString escolhido;
    if (!PesquisaCodigoCMI(S("ESPEC"), escolhido)) return;
    dbedtCodEspec->setText(escolhido);
    // The code came from the search and not from typing, so the change is marked by hand.
    m_alterado = true;
    MostraEspecialidade();
}

// True means the caller may go on: nothing was pending, the user gave the changes up, or they were
// stored. False means the entry was refused or the write failed, and the fields and m_alterado are
// kept for another try.
bool TfrmCMIValConsulta::SalvaPendencias(bool Pergunta)
{
    if (!m_alterado) return true;
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("salvar"), S("Salvar alterações ?"), mbYes | mbNo) != mbYes) {
        // Answering no abandons the changes; without this reset the same question would come back
        // at the next move.
        m_alterado = false;
        return true;
    }
    if (dbedtCodEspec->text().trimmed().isEmpty() || edtNomeEspec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código da Especialidade não preenchido"), dbedtCodEspec);
        return false;
    }
    const QVariant consulta = Valor(dbedtVlrConsulta->text());
    const QVariant recons = Valor(dbedtVlrRecons->text());
    // An amount may be left empty. Only text that is present and cannot be read as an amount of
    // zero or more stops the save.
    if ((!dbedtVlrConsulta->text().trimmed().isEmpty() && !consulta.isValid())
        || (!dbedtVlrRecons->text().trimmed().isEmpty() && !recons.isValid())) {
        TFuncaoGeral::Mensagem(S("Valor inválido"), consulta.isValid() ? dbedtVlrRecons : dbedtVlrConsulta);
        return false;
    }
    try {
        // One row per speciality: a speciality typed again changes its row.
        Conexao()->execute(S("update or insert into cmivalcons (espec_cod, vlrconsulta, vlrrecons, usuario_cod) "
                             " values (?, ?, ?, ?) matching (espec_cod)"),
                           {dbedtCodEspec->text().trimmed().toLongLong(), consulta, recons, usuarioSessao()});
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        return false;
    }
    m_alterado = false;
    // Reopened so the grid shows the row just written. This also resets the cursor, so callers
    // position it afterwards.
    abreValores();
    return true;
}

void TfrmCMIValConsulta::btnGravarClick()
{
    // Saves without asking. With nothing changed SalvaPendencias also returns true, so the button
    // then just clears the form.
    if (SalvaPendencias(false)) NovoRegistro();
}

// The letter selects the move: F first, L last, N next, P prior. Another letter leaves the cursor
// in place and shows the current row again.
void TfrmCMIValConsulta::Navegar(const QString& letra)
{
    if (!SalvaPendencias(true)) return;
    if (!cdsValores->Active() || cdsValores->IsEmpty()) return;
    if (letra == QLatin1String("F")) cdsValores->First();
    else if (letra == QLatin1String("L")) cdsValores->Last();
    else if (letra == QLatin1String("N")) cdsValores->Next();
    else if (letra == QLatin1String("P")) cdsValores->Prior();
    mostraRegistro();
}

void TfrmCMIValConsulta::btnExcluirClick()
{
    if (!cdsValores->Active() || cdsValores->IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Nenhuma Cota a ser excluída"));
        NovoRegistro();
        return;
    }
    const QString espec = dbedtCodEspec->text().trimmed();
    // The row to delete is the one whose speciality is in the field, whatever the grid has
    // selected. A speciality without a stored row has nothing to delete, so the form is only
    // cleared.
    if (espec.isEmpty() || !cdsValores->Locate(S("espec_cod"), espec.toLongLong())) {
        NovoRegistro();
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, S("Excluir"), S("Confirma exclusão ?"), mbYes | mbNo) != mbYes) return;
    try {
        // Uses the same key as the save, which keeps one row per speciality.
        Conexao()->execute(S("delete from cmivalcons where espec_cod = ?"), {espec.toLongLong()});
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        return;
    }
    abreValores();
    NovoRegistro();
}

void TfrmCMIValConsulta::btnCancelarClick() { NovoRegistro(); }

bool TfrmCMIValConsulta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodEspec) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnEspecClick();
            // The key is consumed here. The FocusOut below is passed on, because the line edit
            // needs it for its own work.
            return true;
        }
        if (event->type() == QEvent::FocusOut) dbedtCodEspecExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

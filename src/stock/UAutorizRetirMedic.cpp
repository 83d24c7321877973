/*
 * Edits authorisations for patients to withdraw medicines. cdsAutorr holds the headers and
 * cdsItens the medicines of the current one; both are recorded or deleted in one transaction.
 * Moving to another header runs cdsAutorrAfterScroll, which brings the mode, the looked-up names
 * and the items into line with it. The header's TIPO decides whether the programme field means a
 * programme or an outside pharmacy, and whether the value can be typed. m_mostrando is raised
 * while the code itself changes the record or the fields, so that handlers do not take this for
 * user input.
 */
#include "UAutorizRetirMedic.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UFuncaoLocalEstoque.h"
#include "ULayout.h"
#include "UNumEdit.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URelAutorizacaoRetirada.h"
#include "UTelaEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_CLASSE(TfrmAutorizRetirMedic);

namespace {

// Without dmGeral the login is empty, and the conversions to a number further down then store 0 as
// the user.
QString usuario() { return dmGeral ? dmGeral->CodigoUsuario : QString(); }

// Returns an empty name for a blank or non-numeric code without querying. The code is passed as a
// parameter, so one lookup serves any query with a single numeric key.
QString nomeBusca(DbConnection* c, const QString& sql, const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok) return QString();
    return c->selectValue(sql, {n}).toString();
}

} // namespace

// The datasets must exist before conecta, which binds the fields to them. They are opened later,
// in FormShow.
TfrmAutorizRetirMedic::TfrmAutorizRetirMedic(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAutorizRetirMedic"));
    setWindowTitle(QStringLiteral("Autorização Retirada Medicamentos"));
    cdsAutorr = new TClientDataSet(this, QStringLiteral("cdsAutorr"));
    cdsAutorr->CommandText = QStringLiteral(
        "select COD, DATA, TPR, CODPA, CODMED, CODPRO, FARMACIA_COD, TIPO, USUARIO_COD from AUTORR order by COD");
    cdsItens = new TClientDataSet(this, QStringLiteral("cdsItens"));
    // The parameter is the authorisation's code, supplied by abreItens. The left joins keep an
    // item in the list even when its medicine or unit has no matching row; the name or the unit is
    // then blank.
    cdsItens->CommandText = QStringLiteral(
        "select a.CODAUT, a.CODMED, m.NOMEABR, a.QT, u.SIGLA, a.PRECO, a.EXC, a.USUARIO_COD from AUTORR2 a "
        "left join MEDIC m on m.COD = a.CODMED left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = m.UMED "
        "where a.CODAUT = ?");
    montaTela();
    conecta();
}

TfrmAutorizRetirMedic::~TfrmAutorizRetirMedic() = default;

void TfrmAutorizRetirMedic::montaTela()
{
    // A width of 0 leaves the field free to grow, as the name fields do.
    const auto edit = [this](const char* nome, int largura = 0, bool leitura = false) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        return e;
    };
    const auto ferramenta = [this](const char* nome, const QString& t) {
        auto* b = botao<QToolButton>(this, nome, t);
        // Without focus of its own, a tool button does not pull the focus from the field when
        // clicked, so the click itself does not set off the field's exit handling.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    dbedtCodigo = edit("dbedtCodigo", 80);
    spbtnPesqCod = ferramenta("spbtnPesqCod", QStringLiteral("..."));
    dbedtData = edit("dbedtData", 100);
    dblcTpReceita = componente<QComboBox>(this, "dblcTpReceita");
    dbedtCodPac = edit("dbedtCodPac", 80);
    edtNomePac = edit("edtNomePac", 0, true);
    spbtnPesqPac = ferramenta("spbtnPesqPac", QStringLiteral("..."));
    spbtnCriaPac = ferramenta("spbtnCriaPac", QStringLiteral("+"));
    dbedtCodMed = edit("dbedtCodMed", 80);
    edtNomeMed = edit("edtNomeMed", 0, true);
    spbtnPesqMed = ferramenta("spbtnPesqMed", QStringLiteral("..."));
    spbtnCriaMed = ferramenta("spbtnCriaMed", QStringLiteral("+"));
    dbedtCodPro = edit("dbedtCodPro", 80);
    edtNomePro = edit("edtNomePro", 0, true);
    spbtnPesqPro = ferramenta("spbtnPesqPro", QStringLiteral("..."));
    spbtnCriaPro = ferramenta("spbtnCriaPro", QStringLiteral("+"));
    dbchkExterna = botao<QCheckBox>(this, "dbchkExterna", QStringLiteral("Farmácia Externa"));
    dbchkExterna->setToolTip(QStringLiteral("Medicamentos da Rede Privada"));
    btnContinuos = ferramenta("btnContinuos", QStringLiteral("C"));
    btnContinuos->setToolTip(QStringLiteral("Medicamentos Contínuos"));
    edtCodMedic = edit("edtCodMedic", 70);
    edtCodMedic->setMaxLength(5);
    edtNomeMedic = edit("edtNomeMedic", 0, true);
    spbtnPesqMedic = ferramenta("spbtnPesqMedic", QStringLiteral("..."));
    spbtnCriaMedic = ferramenta("spbtnCriaMedic", QStringLiteral("+"));
    edtQuant = edit("edtQuant", 70);
    // Five digits at most, so the quantity cannot go above 99999.
    edtQuant->setMaxLength(5);
    edtUnidade = edit("edtUnidade", 50, true);
    // The authorised value: a number with 4 decimals, typed with either separator.
    edtValor = componente<TNumEdit>(this, "edtValor");
    edtValor->setMaximumWidth(90);
    edtValor->SetDecimals(4);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    grdItens = componente<QTableView>(this, "grdItens");
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar(F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnImprimir->setMenu(new QMenu(btnImprimir));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    TelaEstoque::TLinhasEdicao linhas(this);
    linhas.linha(QStringLiteral("Código:"), dbedtCodigo, {spbtnPesqCod, btnFirst, btnPrior, btnNext, btnLast});
    auto* rotTp = rotulo(QStringLiteral("Tipo Receita:"), dblcTpReceita, this);
    linhas.linha(QStringLiteral("Data:"), dbedtData, {rotTp, dblcTpReceita, dbchkExterna});
    linhas.linha(QStringLiteral("Paciente:"), dbedtCodPac, {spbtnPesqPac, spbtnCriaPac, edtNomePac});
    linhas.linha(QStringLiteral("Servidor:"), dbedtCodMed, {spbtnPesqMed, spbtnCriaMed, edtNomeMed});
    // The label is kept because AplicaModo changes its text with the type of authorisation.
    lblPrograma = linhas.linha(QStringLiteral("Programa.:"), dbedtCodPro, {spbtnPesqPro, spbtnCriaPro, edtNomePro, btnContinuos});
    auto* rotQ = rotulo(QStringLiteral("Quantidade:"), edtQuant, this);
    auto* rotV = rotulo(QStringLiteral("Valor Autorizado.:"), edtValor, this);
    linhas.linha(QStringLiteral("Medicamento:"), edtCodMedic,
                 {spbtnPesqMedic, spbtnCriaMedic, edtNomeMedic, edtUnidade, rotQ, edtQuant, rotV, edtValor, btnMais, btnMenos});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(linhas.grade());
    principal->addWidget(grdItens, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar}));
}

void TfrmAutorizRetirMedic::conecta()
{
    // dbedtCodigo, dbedtCodPro and dbchkExterna are not bound here. The first is used to look up
    // records, the second belongs to one of two columns, and the third stands for a letter in
    // TIPO; their handlers carry the values.
    DataBinding::bindEdit(dbedtData, cdsAutorr, QStringLiteral("DATA"));
    DataBinding::bindComboBox(dblcTpReceita, cdsAutorr, QStringLiteral("TPR"), false);
    DataBinding::bindEdit(dbedtCodPac, cdsAutorr, QStringLiteral("CODPA"));
    DataBinding::bindEdit(dbedtCodMed, cdsAutorr, QStringLiteral("CODMED"));
    m_modelo = new TDataSetModel(cdsItens, this);
    m_modelo->SetColumns({QStringLiteral("CODMED"), QStringLiteral("NOMEABR"), QStringLiteral("QT"), QStringLiteral("PRECO")},
                         {QStringLiteral("Código"), QStringLiteral("Medicamento"), QStringLiteral("Quantid."), QStringLiteral("Preço")});
    grdItens->setModel(m_modelo);
    // Installed before the dataset is opened, so the movements made by opening and by new records
    // reach it too. It returns at once while m_mostrando is set.
    cdsAutorr->AfterScroll = [this](TClientDataSet&) { cdsAutorrAfterScroll(); };
    cdsAutorr->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    TelaEstoque::gravaPelaChave(cdsAutorr, QStringLiteral("COD"));
    cdsItens->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };
    // textEdited fires for typing but not for setText, so filling the field from the record does
    // not put it into edit mode. The target column is asked for at each keystroke because the type
    // can change, and a blank field stores null rather than 0.
    connect(dbedtCodPro, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (SomenteLeitura || !cdsAutorr->Active() || m_mostrando) return;
        if (!TFuncaoGeral::EmEdicao(cdsAutorr)) cdsAutorr->Edit();
        cdsAutorr->SetValue(campoPrograma(), t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toLongLong()));
    });
    // The digits-only test in eventFilter applies to every field listed here. edtValor must stay
    // out of the list, since it takes a decimal separator.
    for (QWidget* w : {static_cast<QWidget*>(dbedtCodigo), static_cast<QWidget*>(dbedtCodPac),
                       static_cast<QWidget*>(dbedtCodMed), static_cast<QWidget*>(dbedtCodPro),
                       static_cast<QWidget*>(edtCodMedic), static_cast<QWidget*>(edtQuant)})
        w->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmAutorizRetirMedic::spbtnPesqCodClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmAutorizRetirMedic::spbtnPesqPacClick);
    connect(spbtnCriaPac, &QToolButton::clicked, this, &TfrmAutorizRetirMedic::spbtnCriaPacClick);
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmAutorizRetirMedic::spbtnPesqMedClick);
    connect(spbtnCriaMed, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), 0, 0, 1); });
    connect(spbtnPesqPro, &QToolButton::clicked, this, &TfrmAutorizRetirMedic::spbtnPesqProClick);
    connect(spbtnCriaPro, &QToolButton::clicked, this, &TfrmAutorizRetirMedic::spbtnCriaProClick);
    connect(dbchkExterna, &QCheckBox::clicked, this, &TfrmAutorizRetirMedic::dbchkExternaClick);
    connect(btnContinuos, &QToolButton::clicked, this, &TfrmAutorizRetirMedic::btnContinuosClick);
    connect(spbtnPesqMedic, &QToolButton::clicked, this, &TfrmAutorizRetirMedic::spbtnPesqMedicClick);
    connect(spbtnCriaMedic, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), 0, 0, 1); });
    connect(btnMais, &QPushButton::clicked, this, &TfrmAutorizRetirMedic::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmAutorizRetirMedic::btnMenosClick);
    TelaEstoque::ligaNavegacao(this, btnFirst, btnPrior, btnNext, btnLast, cdsAutorr);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmAutorizRetirMedic::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAutorizRetirMedic::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmAutorizRetirMedic::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmAutorizRetirMedic::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmAutorizRetirMedic::btnFecharClick);
}

// Handles the keys and the exits of the watched fields. A key that is handled or refused returns
// true and goes no further, while a loss of focus still reaches the base class after the lookup,
// so the field completes its normal focus change.
bool TfrmAutorizRetirMedic::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        if (TelaEstoque::naoDigito(t)) return true;   // codes and quantity: digits only
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3) {
            const bool f2 = k->key() == Qt::Key_F2;
            // F2 searches and F3 opens the register for the field in focus. The authorisation's
            // own code has no register, so F3 passes through there, and in edtQuant both keys do.
            if (watched == dbedtCodigo && f2) return spbtnPesqCodClick(), true;
            if (watched == dbedtCodPac) return (f2 ? spbtnPesqPacClick() : spbtnCriaPacClick()), true;
            if (watched == dbedtCodMed) return (f2 ? spbtnPesqMed : spbtnCriaMed)->click(), true;
            if (watched == dbedtCodPro) return (f2 ? spbtnPesqProClick() : spbtnCriaProClick()), true;
            if (watched == edtCodMedic) return (f2 ? spbtnPesqMedic : spbtnCriaMedic)->click(), true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
        else if (watched == dbedtCodMed) dbedtCodMedExit();
        else if (watched == dbedtCodPro) dbedtCodProExit();
        else if (watched == edtCodMedic) edtCodMedicExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- records and mode

void TfrmAutorizRetirMedic::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The blank first entry lets a header have no prescription type. Each name is both the text
    // and the value of its entry, so the header stores the name itself in TPR.
    dblcTpReceita->clear();
    dblcTpReceita->addItem(QString());
    for (const auto& r : Conexao()->select(QStringLiteral("select NOME from TPRECMEDICA order by ORDEM, NOME")))
        dblcTpReceita->addItem(r[0].toString(), r[0].toString());
    // The headers open before the items, because abreItens takes its parameter from the current
    // header.
    cdsAutorr->Open();
    abreItens();
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), -1, btnImprimir->menu(), btnImprimir);
    // Must be decided before NovoRegistro is reached, since that method and the button handlers
    // test SomenteLeitura.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(), usuario(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QWidget* b : {static_cast<QWidget*>(btnGravar), static_cast<QWidget*>(btnCancelar),
                           static_cast<QWidget*>(btnExcluir)})
            b->setEnabled(false);
        // With permission to read only, the bound fields are locked as well and the window stays
        // on the last authorisation instead of starting a new one.
        for (const auto& f : cdsAutorr->Fields()) f->ReadOnly = true;
        cdsAutorr->Last();
        // Called explicitly so that names and items are filled in whether or not Last moved the
        // cursor.
        cdsAutorrAfterScroll();
    } else {
        NovoRegistro();
    }
}

// Gives only E or I: a null or unknown letter, a closed dataset and an empty one all count as I.
// The callers can therefore test for E alone.
QString TfrmAutorizRetirMedic::Tipo() const
{
    if (!cdsAutorr->Active() || cdsAutorr->IsEmpty()) return QStringLiteral("I");
    return cdsAutorr->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("E") ? QStringLiteral("E")
                                                                                              : QStringLiteral("I");
}

// Names the header column behind dbedtCodPro. Code 7 typed there goes to FARMACIA_COD in an
// authorisation of type E and to CODPRO in the others.
QString TfrmAutorizRetirMedic::campoPrograma() const
{
    return Tipo() == QLatin1String("E") ? QStringLiteral("FARMACIA_COD") : QStringLiteral("CODPRO");
}

// Brings the screen into line with the TIPO of the current row; it does not change the row. It
// leaves m_mostrando false, so a caller that needs the flag raised must set it again afterwards.
void TfrmAutorizRetirMedic::AplicaModo()
{
    const bool externa = Tipo() == QLatin1String("E");
    m_mostrando = true;
    dbchkExterna->setChecked(externa);
    lblPrograma->setText(externa ? QStringLiteral("Farmácia.:") : QStringLiteral("Programa.:"));
    // Read again from the column of the current type, so after a switch the field shows that
    // column's own value and not the code typed for the other type.
    dbedtCodPro->setText(cdsAutorr->Active() && !cdsAutorr->IsEmpty() ? cdsAutorr->FieldByName(campoPrograma())->AsString()
                                                                      : QString());
    btnContinuos->setEnabled(!externa);
    // Only an authorisation for an outside pharmacy lets the value be typed. In the others it
    // keeps the medicine's price, and the field is left out of the tab order.
    edtValor->setReadOnly(!externa);
    edtValor->setFocusPolicy(externa ? Qt::StrongFocus : Qt::NoFocus);
    m_mostrando = false;
    // The name comes last, as it depends on both the code and the table chosen by the type.
    dbedtCodProExit();
}

// Reloads the items of the current header. Closing the dataset gives up its unsaved rows, so the
// callers first cancel them or make sure there are none.
void TfrmAutorizRetirMedic::abreItens()
{
    cdsItens->Close();
    const QString cod = cdsAutorr->Active() && !cdsAutorr->IsEmpty() ? cdsAutorr->FieldByName(QStringLiteral("COD"))->AsString()
                                                                     : QString();
    // Without a header the query still needs a value. It gets -1, which yields an empty list as
    // long as codes are positive.
    cdsItens->SetParams({cod.isEmpty() ? QVariant(-1) : QVariant(cod.toLongLong())});
    cdsItens->Open();
    cdsItens->FieldByName(QStringLiteral("PRECO"))->DisplayFormat = QStringLiteral("0.0000");
}

void TfrmAutorizRetirMedic::NovoRegistro()
{
    if (SomenteLeitura || !cdsAutorr->Active()) return;
    // Raised around Append and the first values, so that a scroll event does not refresh the
    // screen from a row that is only half filled.
    m_mostrando = true;
    cdsAutorr->Append();
    // This code is provisional. It is not reserved for this window, and SalvaPendencias moves to
    // another one if it is taken before the save.
    cdsAutorr->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("AUTORR"), QStringLiteral("COD")));
    cdsAutorr->SetValue(QStringLiteral("TIPO"), QStringLiteral("I"));
    cdsAutorr->SetValue(QStringLiteral("DATA"), TFuncaoGeral::DataSessao());
    m_mostrando = false;
    // Pending items belong to the record being left. They go before abreItens loads the list for
    // the new code.
    cdsItens->CancelUpdates();
    abreItens();
    dbedtCodigo->setText(cdsAutorr->FieldByName(QStringLiteral("COD"))->AsString());
    for (QLineEdit* e : {edtNomePac, edtNomeMed, edtCodMedic, edtNomeMedic, edtQuant, edtUnidade}) e->clear();
    edtValor->SetValue(0);
    AplicaModo();
    dblcTpReceita->setFocus(Qt::OtherFocusReason);
}

// Refreshes all that depends on the current header but is not bound to it: code, mode, names and
// items.
void TfrmAutorizRetirMedic::cdsAutorrAfterScroll()
{
    if (m_mostrando) return;
    dbedtCodigo->setText(cdsAutorr->IsEmpty() ? QString() : cdsAutorr->FieldByName(QStringLiteral("COD"))->AsString());
    AplicaModo();
    dbedtCodPacExit();
    dbedtCodMedExit();
    // Items with unsaved changes are not reloaded, since reopening would lose them.
    // btnExcluirClick depends on this: deleting the header can move the cursor while the item
    // deletions are still waiting to be applied.
    if (cdsItens->ChangeCount() == 0) abreItens();
}

void TfrmAutorizRetirMedic::dbchkExternaClick()
{
    if (SomenteLeitura || !cdsAutorr->Active()) {
        // The click has already flipped the box, so the mode is applied again to set it back to
        // what the record says.
        AplicaModo();
        return;
    }
    if (!TFuncaoGeral::EmEdicao(cdsAutorr)) cdsAutorr->Edit();
    // TIPO is written before AplicaModo, which takes the mode from the record and not from the
    // box.
    cdsAutorr->SetValue(QStringLiteral("TIPO"), dbchkExterna->isChecked() ? QStringLiteral("E") : QStringLiteral("I"));
    AplicaModo();
}

// ---------------------------------------------------------------- fields

void TfrmAutorizRetirMedic::dbedtCodigoExit()
{
    // Treats the code field as a way to go to another record, not as an edit of the key.
    if (!cdsAutorr->Active()) return;
    const QString cod = dbedtCodigo->text().trimmed();
    const QString atual = cdsAutorr->IsEmpty() ? QString() : cdsAutorr->FieldByName(QStringLiteral("COD"))->AsString();
    // An unchanged code ends here, so passing through the field neither asks about saving nor
    // reloads anything.
    if (cod == atual) return;
    if (!SalvaPendencias(true)) {
        // When the save is refused the record stays where it is, and its own code returns to the
        // field.
        dbedtCodigo->setText(atual);
        return;
    }
    // A code that is blank or not among the loaded rows starts a new authorisation. That record
    // gets the next free code, not the one typed.
    if (!cod.isEmpty() && cdsAutorr->Locate(QStringLiteral("COD"), cod.toLongLong())) return;
    NovoRegistro();
}

void TfrmAutorizRetirMedic::spbtnPesqCodClick()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 240);
    const QString cod = p.Pesquisa(QStringLiteral("Autorizaçõa de Retirada"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   QStringLiteral("select a.Cod, a.Data, p.NOME_PACIENTES as Nome from AUTORR a "
                                                  "left join PACIENTES p on p.CODI_PACIENTES = a.CODPA order by a.Data desc"),
                                   false);
    if (cod.isEmpty()) return;
    // Locate searches the rows already loaded in cdsAutorr, while the search window queries the
    // table. An authorisation recorded elsewhere after the window opened may therefore be listed
    // but not found, and a new record starts.
    if (!cdsAutorr->Locate(QStringLiteral("COD"), cod.toLongLong())) NovoRegistro();
}

// Shows the patient's name. It is cleared first, so an unknown code leaves the name blank rather
// than showing the previous patient's.
void TfrmAutorizRetirMedic::dbedtCodPacExit()
{
    edtNomePac->clear();
    const QString cod = dbedtCodPac->text().trimmed();
    if (cod.isEmpty()) return;
    const auto r = Conexao()->select(QStringLiteral("select NOME_PACIENTES, FALECIDO from PACIENTES where CODI_PACIENTES = ?"),
                                     {cod.toLongLong()});
    if (!r.isEmpty()) {
        edtNomePac->setText(r[0][0].toString());
        if (r[0][1].toString() == QLatin1String("S")) {
            TFuncaoGeral::Mensagem(QStringLiteral("Paciente é falecido, impossivel fazer a autorização."), dbedtCodPac);
            return;
        }
    }
    // The check on the municipality is meant for a new authorisation being typed. Moving through
    // stored ones also comes through this method, and there it must not cancel anything.
    if (m_mostrando || cdsAutorr->State() != TDataSetState::dsInsert) return;
    // A true result cancels the whole entry, header and items, and leaves a fresh record.
    if (TFuncaoLocal::PacienteOutroMunicipio(cod)) btnCancelarClick();
}

void TfrmAutorizRetirMedic::spbtnPesqPacClick()
{
    QString cod;
    PesquisaPacientes()->Pesquisa(cod);
    // In read-only mode the search can still be used for consultation, but its result is not
    // written.
    if (cod.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsAutorr)) cdsAutorr->Edit();
    cdsAutorr->SetValue(QStringLiteral("CODPA"), cod.toLongLong());
    // The lookup reads the text of dbedtCodPac, so it relies on the binding having brought the new
    // value to the field.
    dbedtCodPacExit();
    dbedtCodMed->setFocus(Qt::OtherFocusReason);
}

void TfrmAutorizRetirMedic::spbtnCriaPacClick()
{
    // The register loads the typed patient; nothing is handed back here.
    TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), true, 0);
}

// The code is looked up in FUNCIONARIOS, whatever the field's name suggests. A code that is not
// there leaves the name blank with no message, while an inactive one shows both the name and a
// message.
void TfrmAutorizRetirMedic::dbedtCodMedExit()
{
    edtNomeMed->clear();
    const QString cod = dbedtCodMed->text().trimmed();
    if (cod.isEmpty()) return;
    const auto r = Conexao()->select(QStringLiteral("select NOME, ATIVO from FUNCIONARIOS where COD = ?"), {cod.toLongLong()});
    if (r.isEmpty()) return;
    edtNomeMed->setText(r[0][0].toString());
    if (r[0][1].toString() == QLatin1String("N"))
        TFuncaoGeral::Mensagem(QStringLiteral("Médico inativo, impossivel fazer a distribuição"), dbedtCodMed);
}

void TfrmAutorizRetirMedic::spbtnPesqMedClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Profissional"), QStringLiteral("E"), 300);
    // Lists active staff with at least one occupation marked as medical in CBO. The distinct is
    // needed because a person with two such occupations in FUNCESP would otherwise appear twice.
    const QString cod = p.Pesquisa(
        QStringLiteral("Servidor"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select distinct f.Cod, f.Nome from FUNCIONARIOS f join FUNCESP e on e.CODFUNC = f.COD "
                       "join CBO c on c.CODIGO = e.CBO where f.ATIVO = 'S' and c.MEDICO = 1 order by f.Nome"),
        false);
    if (cod.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsAutorr)) cdsAutorr->Edit();
    cdsAutorr->SetValue(QStringLiteral("CODMED"), cod.toLongLong());
    dbedtCodMedExit();
    dbedtCodPro->setFocus(Qt::OtherFocusReason);
}

// The same number can exist in both tables, so the type picks the query: CONVENIOS for E,
// PROGRAMAS for the others. It must run again whenever the type changes.
void TfrmAutorizRetirMedic::dbedtCodProExit()
{
    edtNomePro->setText(Tipo() == QLatin1String("E")
                            ? nomeBusca(Conexao(), QStringLiteral("select NOME from CONVENIOS where COD = ?"), dbedtCodPro->text())
                            : nomeBusca(Conexao(), QStringLiteral("select NOME_PROGRAMA from PROGRAMAS where CODI_PROGRAMA = ?"),
                                        dbedtCodPro->text()));
}

void TfrmAutorizRetirMedic::spbtnPesqProClick()
{
    const bool externa = Tipo() == QLatin1String("E");
    const QString nome = externa ? QStringLiteral("Farmácia") : QStringLiteral("Programa");
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome ") + nome, QStringLiteral("E"), 270);
    const QString cod = p.Pesquisa(nome, QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   externa ? QStringLiteral("select COD as Cod, NOME as Nome from CONVENIOS order by NOME")
                                           : QStringLiteral("select CODI_PROGRAMA as Cod, NOME_PROGRAMA as Nome from PROGRAMAS "
                                                            "order by NOME_PROGRAMA"),
                                   false);
    if (cod.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsAutorr)) cdsAutorr->Edit();
    cdsAutorr->SetValue(campoPrograma(), cod.toLongLong());
    // This field has no binding, so the code is put into it by hand. The lookup that follows reads
    // it from there.
    dbedtCodPro->setText(cod);
    dbedtCodProExit();
    edtCodMedic->setFocus(Qt::OtherFocusReason);
}

void TfrmAutorizRetirMedic::spbtnCriaProClick()
{
    // The register opened matches the table that dbedtCodProExit reads for the same type.
    TFuncaoConfig::AbreForm(Tipo() == QLatin1String("E") ? QStringLiteral("frmInstituicao") : QStringLiteral("frmProgramaCad"), 0,
                            0, 1);
}

// Offers the medicines kept in PACMED for the patient, so a patient code is required first. Only
// the medicine is taken over; posology and quantity are shown for guidance, and the user types the
// quantity.
void TfrmAutorizRetirMedic::btnContinuosClick()
{
    const QString pac = dbedtCodPac->text().trimmed();
    if (pac.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite o código do paciente"));
        return;
    }
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("NomeAbr"), QStringLiteral("Nome do Medicamentos"), QString(), 150);
    p.AdicionaColuna(QStringLiteral("Posologia"), QStringLiteral("Posologia"), QString(), 70);
    p.AdicionaColuna(QStringLiteral("Quant"), QStringLiteral("Quant"), QStringLiteral("C"), 50);
    p.AdicionaColuna(QStringLiteral("VezesDia"), QStringLiteral("Vezes"), QStringLiteral("C"), 50);
    const QString cod = p.Pesquisa(
        QStringLiteral("Medicamentos Continuos"), QStringLiteral("CodMed"), QStringLiteral("NomeAbr"),
        QStringLiteral("select p.CODMED as CodMed, m.NOMEABR as NomeAbr, p.FREQ as Posologia, p.QUANT as Quant, "
                       "p.VEZESDIA as VezesDia from PACMED p join MEDIC m on m.COD = p.CODMED where p.CODPA = %1 "
                       "and p.QUANT > 0 and p.VEZESDIA > 0 and exists (select 1 from ESTMED e where e.COD = p.CODMED)")
            .arg(pac.toLongLong()),
        false);
    if (cod.isEmpty()) return;
    edtCodMedic->setText(cod);
    edtCodMedicExit();
    edtQuant->setFocus(Qt::OtherFocusReason);
}

// Fills name, unit and price for the typed medicine. Each exit from the field sets the value again
// from MEDIC, so a value has to be typed after the code, not before.
void TfrmAutorizRetirMedic::edtCodMedicExit()
{
    const QString cod = edtCodMedic->text().trimmed();
    for (QLineEdit* e : {edtNomeMedic, edtUnidade}) e->clear();
    edtValor->SetValue(0);
    if (cod.isEmpty()) return;
    const auto r = Conexao()->select(QStringLiteral("select m.NOMEABR, u.SIGLA, m.PRECO from MEDIC m left join UNIDADESDEMEDIDA u "
                                                    "on u.CODI_UNIDADES = m.UMED where m.COD = ? and m.ATIVO = 1"),
                                     {cod.toLongLong()});
    // An unknown code and an inactive medicine both give no row, so they share one message. The
    // code is cleared, which keeps btnMaisClick from accepting it.
    if (r.isEmpty()) {
        edtCodMedic->clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Medicamento está inativo"), edtCodMedic);
        return;
    }
    edtNomeMedic->setText(r[0][0].toString());
    edtUnidade->setText(r[0][1].toString());
    edtValor->SetValue(r[0][2].toDouble());
}

void TfrmAutorizRetirMedic::spbtnPesqMedicClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QStringLiteral("E"), 280);
    p.AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Medicamento"), QStringLiteral("E"), 130);
    // Lists only active medicines with some quantity above zero in ESTMED. The list for continuous
    // medicines asks merely for a row there, so it can offer one that is out of stock.
    p.ExecutaPesquisa(QStringLiteral("Medicamentos"), QStringLiteral("Cod"), QStringLiteral("Nomeabr"),
                      QStringLiteral("select distinct m.cod, c.CODIGO as Estrut, m.NOMEABR, c.NOME as Classe, m.NOME from MEDIC m "
                                     "left join CLASS_MED c on c.CODRED = m.CLASSE where m.ATIVO = 1 and exists "
                                     "(select 1 from ESTMED e where e.COD = m.COD and e.QT > 0) order by m.NOMEABR"),
                      QStringLiteral("Nome"), QString());
    // This variant leaves the chosen key in ChaveRetorno. It is empty when nothing was chosen, and
    // the fields then stay as they were.
    if (p.ChaveRetorno.isEmpty()) return;
    edtCodMedic->setText(p.ChaveRetorno);
    edtCodMedicExit();
    edtQuant->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- items

void TfrmAutorizRetirMedic::btnMaisClick()
{
    if (SomenteLeitura) return;
    const QString pac = dbedtCodPac->text().trimmed();
    if (pac.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente deve ser informado!"), dbedtCodPac);
        dbedtCodPac->selectAll();
        return;
    }
    const QString med = edtCodMedic->text().trimmed();
    // A blank, non-numeric or too large text converts to 0, so the single test below covers these
    // cases and a typed zero.
    const int quant = edtQuant->text().trimmed().toInt();
    if (quant <= 0 || med.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do medicamento ou quantidade não informada"));
        return;
    }
    // One row per medicine: the table's key is the authorisation and the medicine.
    const int colMed = cdsItens->FieldByName(QStringLiteral("CODMED"))->Index();
    // The rows in memory are searched, so items added since the last save count too. Comparing as
    // numbers makes 007 match a stored 7.
    for (int i = 0; i < cdsItens->RecordCount(); ++i)
        if (cdsItens->RowValue(i, colMed).toLongLong() == med.toLongLong()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Medicamento já incluído nesta autorização"), edtCodMedic);
            return;
        }
    // A true result stops the addition here. The typed fields keep their contents, since they are
    // cleared only after the row is posted.
    if (TFuncaoLocal::PacienteAlergico(pac, med)) return;
    const double valor = edtValor->Value();
    // The header goes into edit mode along with the new item, because SalvaPendencias asks about
    // pending changes on cdsAutorr.
    if (!TFuncaoGeral::EmEdicao(cdsAutorr)) cdsAutorr->Edit();
    cdsItens->Append();
    // The item takes the header's present code. If that code changes during the save,
    // SalvaPendencias writes the new one into the items.
    cdsItens->SetValue(QStringLiteral("CODAUT"), cdsAutorr->FieldByName(QStringLiteral("COD"))->Value());
    cdsItens->SetValue(QStringLiteral("CODMED"), med.toLongLong());
    // Name and unit come from the fields on screen, so the grid and the printed page can show the
    // new row without reading the query again.
    cdsItens->SetValue(QStringLiteral("NOMEABR"), edtNomeMedic->text());
    cdsItens->SetValue(QStringLiteral("QT"), quant);
    cdsItens->SetValue(QStringLiteral("SIGLA"), edtUnidade->text());
    // Rounded to the four decimals shown in the grid: 1.23456 becomes 12345.6, then 12346, and is
    // stored as 1.2346.
    cdsItens->SetValue(QStringLiteral("PRECO"), std::round(valor * 10000.0) / 10000.0);
    cdsItens->SetValue(QStringLiteral("EXC"), 0);
    cdsItens->SetValue(QStringLiteral("USUARIO_COD"), usuario().toLongLong());
    cdsItens->Post();
    for (QLineEdit* e : {edtCodMedic, edtQuant, edtUnidade, edtNomeMedic}) e->clear();
    edtValor->SetValue(0);
    edtCodMedic->setFocus(Qt::OtherFocusReason);
}

void TfrmAutorizRetirMedic::btnMenosClick()
{
    if (SomenteLeitura || !cdsItens->Active() || cdsItens->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    cdsItens->Delete();
}

// ---------------------------------------------------------------- save and deletion

void TfrmAutorizRetirMedic::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    // An occupied code is only noted, because the save can go on under another one. Every other
    // error is left to ErroReconciliacao.
    if (ChaveOcupada(ds, erro, tipo, delta, QStringLiteral("AUTORR"), QStringLiteral("COD"))) {
        m_conflitoChave = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

bool TfrmAutorizRetirMedic::gravaJunto()
{
    // Header and items in one transaction: all or nothing.
    try {
        // The header is listed before the items, so that it is in the table when the rows that
        // carry its code arrive. The deletion uses the reverse order.
        return TFuncaoLocalEstoque::GravaMovimento(
            *Conexao(), [this](DbTransaction& tr, TPendingApply& p) { p.Apply(tr, {cdsAutorr, cdsItens}); },
            QStringLiteral("Não foi possível gravar a autorização. \r\nDois usuários estão alterando os mesmos dados."));
    } catch (const DbError& e) {
        // A database error is shown here and becomes false, so AplicaComChaveLivre receives a
        // plain result instead of an exception.
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(), e.message(), mbOK);
        return false;
    }
}

bool TfrmAutorizRetirMedic::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsAutorr, QStringLiteral("CODPA"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Cancel drops the row being edited and CancelUpdates the changes already posted but not
        // applied. Both datasets are cleared, so no item of the discarded entry is sent with a
        // later save.
        cdsAutorr->Cancel();
        cdsAutorr->CancelUpdates();
        cdsItens->CancelUpdates();
        return true;
    }
    // 3.
    if (cdsAutorr->FieldByName(QStringLiteral("CODPA"))->AsString().isEmpty()) {
        // Returning false keeps the entry open with all its items, so the user can complete it.
        // The missing date below is treated the same way.
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente invalido"));
        return false;
    }
    // 4.
    if (!cdsAutorr->FieldByName(QStringLiteral("DATA"))->AsDate().isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data invalida"));
        return false;
    }
    // 5.
    if (!TFuncaoGeral::EmEdicao(cdsAutorr)) cdsAutorr->Edit();
    cdsAutorr->SetValue(QStringLiteral("USUARIO_COD"), usuario().toLongLong());
    // Post can set off a scroll event, which must not refresh the screen in the middle of the
    // save. If Post throws, the flag stays raised, and for that reason btnGravarClick lowers it on
    // both of its paths.
    m_mostrando = true;
    cdsAutorr->Post();
    m_mostrando = false;
    // Posts an item row still being edited, so that it is part of the changes applied next.
    cdsItens->CheckBrowseMode();
    // An authorisation whose code another workstation took moves to the next free code, with its items.
    return AplicaComChaveLivre(
        cdsAutorr, QStringLiteral("COD"), m_conflitoChave, [this] { return gravaJunto() ? 0 : 1; },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("AUTORR"), QStringLiteral("COD"))); },
        [this](const QVariant&, const QVariant& nova) {
            // With 120 taken by another workstation and 121 free, the header moves to 121 and each
            // item follows. Without this loop the items would go in under 120, the other user's
            // authorisation.
            for (cdsItens->First(); !cdsItens->Eof(); cdsItens->Next()) {
                cdsItens->Edit();
                cdsItens->SetValue(QStringLiteral("CODAUT"), nova);
                cdsItens->Post();
            }
            return true;
        });
}

// Saves without asking, then starts the next authorisation. When the save is refused the record
// stays on screen for correction.
void TfrmAutorizRetirMedic::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        // Lowered here as well, because an exception can leave it raised, and cdsAutorrAfterScroll
        // would then ignore every later movement.
        m_mostrando = false;
        return;
    }
    m_mostrando = false;
    if (gravou && !SomenteLeitura) NovoRegistro();
}

// Gives up the whole entry, header and items, without asking. dbedtCodPacExit also uses it to turn
// down a patient.
void TfrmAutorizRetirMedic::btnCancelarClick()
{
    cdsAutorr->Cancel();
    cdsAutorr->CancelUpdates();
    cdsItens->CancelUpdates();
    NovoRegistro();
}

void TfrmAutorizRetirMedic::btnExcluirClick()
{
    // A record still being inserted is not in the database, so there is nothing to delete;
    // Cancelar is the way to drop it.
    if (SomenteLeitura || !cdsAutorr->Active() || cdsAutorr->IsEmpty() || cdsAutorr->State() == TDataSetState::dsInsert) return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Unsaved edits are undone first. The loop below then deletes the stored items, including one
    // the user had removed on screen but not yet saved.
    cdsAutorr->Cancel();
    cdsItens->CancelUpdates();
    // Items first, then the header, in one transaction.
    while (!cdsItens->IsEmpty()) cdsItens->Delete();
    cdsAutorr->Delete();
    try {
        // The deletions so far exist only in memory; this call sends them to the database. The
        // items come first in the list, so that no item is left pointing at a header already gone.
        if (!TFuncaoLocalEstoque::GravaMovimento(
                *Conexao(), [this](DbTransaction& tr, TPendingApply& p) { p.Apply(tr, {cdsItens, cdsAutorr}); },
                QStringLiteral("Não foi possível excluir a autorização. \r\nDois usuários estão alterando os mesmos dados."))) {
            // Undoes the deletions in memory, so the window again shows the authorisation that is
            // still in the database. The handler for DbError does the same.
            cdsAutorr->CancelUpdates();
            cdsItens->CancelUpdates();
            return;
        }
    } catch (const DbError& e) {
        cdsAutorr->CancelUpdates();
        cdsItens->CancelUpdates();
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(), e.message(), mbOK);
        return;
    }
    // Ends on a new record, as after a cancel.
    btnCancelarClick();
}

// ---------------------------------------------------------------- printing

QString TfrmAutorizRetirMedic::LinhaItem(const QString& nome, const QString& quantidade, const QString& unidade)
{
    // A single digit gets a leading zero, so 5 prints as 05; longer quantities stay as they are.
    const QString qt = quantidade.length() == 1 ? QStringLiteral("0") + quantidade : quantidade;
    // The spaces bring name and quantity to 61 characters together, which lines up the last
    // digits. A name of 20 characters with 05 is filled up to 59, the quantity takes the last two
    // places, and a space and the unit follow. A name too long for this is not cut: the quantity
    // follows it directely and that line runs wider. The alignment needs a font of fixed width.
    QString linha = nome;
    while (linha.length() + qt.length() <= 60) linha += QLatin1Char(' ');
    return linha + qt + QLatin1Char(' ') + unidade;
}

void TfrmAutorizRetirMedic::btnImprimirClick()
{
    if (dbedtCodigo->text().trimmed().isEmpty()) return;
    // The page is built from the fields and rows in memory, so an entry still being edited is
    // turned away; otherwise the paper could differ from what is recorded.
    if (TFuncaoGeral::EmEdicao(cdsAutorr)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Clique no botao Gravar antes."), btnGravar);
        return;
    }
    // Type E is printed through the report generator, which receives only the authorisation's
    // code. The other type is composed line by line below.
    if (Tipo() == QLatin1String("E")) {
        ReportGenerator()->Imprimir(objectName(), btnImprimir->objectName(), QString(), {QStringLiteral("CODIGO")},
                                    {cdsAutorr->FieldByName(QStringLiteral("COD"))->AsLargeInt()});
        return;
    }
    auto rel = std::make_unique<TfrmRelAutorizacaoRetirada>();
    QStringList linhas;
    // The column titles follow the layout of LinhaItem: 11 letters and 44 spaces put Quantidade at
    // column 56, over the quantities that end at column 61.
    linhas << QStringLiteral("Data: ") + dbedtData->text() << QString() << QString()
           << QStringLiteral("Autorizamos o(a) Sr(a). ") + edtNomePac->text()
                  + QStringLiteral(" a retirar nesta farmácia o(s) medicamento(s) abaixo relacionado(s).")
           << QStringLiteral(" ") << QStringLiteral("Medicamento") + QString(44, QLatin1Char(' ')) + QStringLiteral("Quantidade");
    for (int i = 0; i < cdsItens->RecordCount(); ++i)
        linhas << LinhaItem(cdsItens->RowValue(i, cdsItens->FieldByName(QStringLiteral("NOMEABR"))->Index()).toString(),
                            cdsItens->RowValue(i, cdsItens->FieldByName(QStringLiteral("QT"))->Index()).toString(),
                            cdsItens->RowValue(i, cdsItens->FieldByName(QStringLiteral("SIGLA"))->Index()).toString());
    // Both text blocks receive the same lines, so the authorisation appears twice in the report.
    rel->QRRichText1 = linhas;
    rel->QRRichText2 = linhas;
    rel->Visualiza(this);
    // Impressos takes over the report. Left in the local pointer, it would be destroyed as soon as
    // this method returned.
    Impressos.push_back(std::move(rel));
}

void TfrmAutorizRetirMedic::btnFecharClick() { fechaJanela(); }

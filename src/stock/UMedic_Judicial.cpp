/*
 * Records court-ordered medicine supplies in FARM_JUDICIAL, one row for each delivery, with its
 * stock room, supplier, patient and medicine. The constructor builds the dataset, the screen and
 * the wiring in that order, and FormShow opens the data and applies the user's permission. The
 * edits are bound to cdsJudicial, while the names beside the codes are unbound and come from
 * lookups when a field is left or the record changes. The flag m_mostrando silences those lookups
 * while the code itself moves or posts the dataset. Saving goes through SalvaPendencias, which
 * validates by the names found, posts and applies, moving to another code if the chosen one was
 * taken.
 */
#include "UMedic_Judicial.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UTelaEstoque.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmMedic_Judicial);

namespace {

// Turns the text of a code field into a number for the lookups. " 12 " gives 12, while "" and
// "12a" give -1, a key expected to match no row, so the callers need no separate branch for bad
// input.
qint64 numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

} // namespace

// The order matters: conecta binds the fields made by montaTela to the dataset made here. Nothing
// is read from the database until FormShow opens the dataset.
TfrmMedic_Judicial::TfrmMedic_Judicial(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmMedic_Judicial"));
    setWindowTitle(QStringLiteral("Medicamento Judicial"));
    cdsJudicial = new TClientDataSet(this, QStringLiteral("cdsJudicial"));
    // This list has to contain the columns bound in conecta, plus USUARIO_COD, which has no field
    // on screen and is filled in SalvaPendencias.
    cdsJudicial->CommandText = QStringLiteral(
        "select COD, DATA_ENTR, ALMOX_COD, EMPENHO, NOTAFISC, FORNEC_COD, PAC_COD, PROCESSO, MEDIC_COD, QUANT, LOTE, DATA_VALID, "
        "VALOR, DATA_RETIR, OBSV, USUARIO_COD from FARM_JUDICIAL order by COD");
    montaTela();
    conecta();
}

void TfrmMedic_Judicial::montaTela()
{
    const auto edit = [this](const char* nome, int largura, bool leitura = false) {
        auto* e = componente<QLineEdit>(this, nome);
        // A width of 0 means no limit; the name fields use it to take the rest of the row.
        if (largura) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        return e;
    };
    const auto ferramenta = [this](const char* nome, const QString& t, const QString& dica = QString()) {
        auto* b = botao<QToolButton>(this, nome, t);
        // Clicking one of these buttons does not take the focus from the field being typed in, so
        // the click alone does not trigger that field's exit handler.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(dica);
        return b;
    };
    dbedtCodigo = edit("dbedtCodigo", 80);
    spbtnPesqCod = ferramenta("spbtnPesqCod", QStringLiteral("..."));
    dbedtDataEntr = edit("dbedtDataEntr", 100);
    dbedtAlmox = edit("dbedtAlmox", 80);
    edtNomeAlmox = edit("edtNomeAlmox", 0, true);
    spbtnPesqAlmox = ferramenta("spbtnPesqAlmox", QStringLiteral("..."), QStringLiteral("Pesquisa Almoxarifados"));
    dbedtEmpenho = edit("dbedtEmpenho", 100);
    dbedtEmpenho->setMaxLength(10);
    dbedtNotaFisc = edit("dbedtNotaFisc", 100);
    dbedtNotaFisc->setMaxLength(10);
    dbedtFornec = edit("dbedtFornec", 80);
    edtNomeFornec = edit("edtNomeFornec", 0, true);
    spbtnPesqFornec = ferramenta("spbtnPesqFornec", QStringLiteral("..."));
    spbtnCriaFornec = ferramenta("spbtnCriaFornec", QStringLiteral("+"));
    dbedtCodPac = edit("dbedtCodPac", 80);
    edtNomePac = edit("edtNomePac", 0, true);
    spbtnPesqPac = ferramenta("spbtnPesqPac", QStringLiteral("..."));
    spbtnCriaPac = ferramenta("spbtnCriaPac", QStringLiteral("+"));
    spbtnCriaPacSimpl = ferramenta("spbtnCriaPacSimpl", QStringLiteral("S"), QStringLiteral("[F6]-Cadastro simplificado de Pacientes"));
    spbtnCriaPacSimpl->setAccessibleName(QStringLiteral("Cadastro simplificado de paciente"));
    dbedtProcesso = edit("dbedtProcesso", 100);
    dbedtProcesso->setMaxLength(10);
    dbedtMedic = edit("dbedtMedic", 80);
    edtNomeMedic = edit("edtNomeMedic", 0, true);
    spbtnPesqMedic = ferramenta("spbtnPesqMedic", QStringLiteral("..."));
    spbtnCriaMedic = ferramenta("spbtnCriaMedic", QStringLiteral("+"));
    dbedtQuant = edit("dbedtQuant", 70);
    dbedtLote = edit("dbedtLote", 100);
    dbedtLote->setMaxLength(10);
    dbedtValidade = edit("dbedtValidade", 100);
    dbedtValor = edit("dbedtValor", 110);
    dbedtValor->setAlignment(Qt::AlignRight);
    dbedtValor->setToolTip(QStringLiteral("Preço Unitário com 4 casas decimais"));
    dbedtDataRetir = edit("dbedtDataRetir", 100);
    dbmmObsv = componente<QPlainTextEdit>(this, "dbmmObsv");
    dbmmObsv->setMaximumHeight(70);
    // Comes before the rows are laid out, because the code row below already uses the four
    // navigation buttons.
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    // The rows are added in screen order. Where two or three fields share a row, the later ones
    // bring their own labels through rotulo.
    TelaEstoque::TLinhasEdicao linhas(this);
    linhas.linha(QStringLiteral("Código:"), dbedtCodigo, {spbtnPesqCod, btnFirst, btnPrior, btnNext, btnLast});
    linhas.linha(QStringLiteral("Data Entrada.:"), dbedtDataEntr, {});
    linhas.linha(QStringLiteral("Almoxarif.:"), dbedtAlmox, {spbtnPesqAlmox, edtNomeAlmox});
    linhas.linha(QStringLiteral("Empenho:"), dbedtEmpenho,
                 {rotulo(QStringLiteral("Nt. Fiscal:"), dbedtNotaFisc, this), dbedtNotaFisc});
    linhas.linha(QStringLiteral("Forneced.:"), dbedtFornec, {spbtnPesqFornec, spbtnCriaFornec, edtNomeFornec});
    linhas.linha(QStringLiteral("Paciente:"), dbedtCodPac, {spbtnPesqPac, spbtnCriaPac, spbtnCriaPacSimpl, edtNomePac});
    linhas.linha(QStringLiteral("Processo:"), dbedtProcesso, {});
    linhas.linha(QStringLiteral("Medicam.:"), dbedtMedic, {spbtnPesqMedic, spbtnCriaMedic, edtNomeMedic});
    linhas.linha(QStringLiteral("Quant.:"), dbedtQuant,
                 {rotulo(QStringLiteral("Nro. Lote:"), dbedtLote, this), dbedtLote, rotulo(QStringLiteral("Validade:"), dbedtValidade, this),
                  dbedtValidade});
    linhas.linha(QStringLiteral("Pr.Unitário.:"), dbedtValor, {rotulo(QStringLiteral("Data Retirada.:"), dbedtDataRetir, this), dbedtDataRetir});
    linhas.linha(QStringLiteral("Observações"), dbmmObsv, {});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(linhas.grade());
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar}));
}

void TfrmMedic_Judicial::conecta()
{
    // Pairs each edit with its column, so that one loop can bind them all. A new field needs an
    // entry here and its column in the CommandText of the constructor.
    const struct {
        QLineEdit* e;
        const char* campo;
    } ligacoes[] = {{dbedtCodigo, "COD"},     {dbedtDataEntr, "DATA_ENTR"}, {dbedtAlmox, "ALMOX_COD"},   {dbedtEmpenho, "EMPENHO"},
                    {dbedtNotaFisc, "NOTAFISC"}, {dbedtFornec, "FORNEC_COD"}, {dbedtCodPac, "PAC_COD"},  {dbedtProcesso, "PROCESSO"},
                    {dbedtMedic, "MEDIC_COD"}, {dbedtQuant, "QUANT"},      {dbedtLote, "LOTE"},         {dbedtValidade, "DATA_VALID"},
                    {dbedtValor, "VALOR"},    {dbedtDataRetir, "DATA_RETIR"}};
    for (const auto& l : ligacoes) DataBinding::bindEdit(l.e, cdsJudicial, QLatin1String(l.campo));
    DataBinding::bindMemo(dbmmObsv, cdsJudicial, QStringLiteral("OBSV"));
    // Each move to another record refreshes the names, unless m_mostrando is set.
    cdsJudicial->AfterScroll = [this](TClientDataSet&) { cdsJudicialAfterScroll(); };
    TelaEstoque::gravaPelaChave(cdsJudicial, QStringLiteral("COD"));
    // Runs from within ApplyUpdates when a row cannot be written, which is how erroGravacao gets
    // to flag a code already taken.
    cdsJudicial->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    // Only these fields need the filter: the first five for their function keys and exit handlers,
    // the expiry date just for its check on exit.
    for (QWidget* w : {static_cast<QWidget*>(dbedtCodigo), static_cast<QWidget*>(dbedtAlmox), static_cast<QWidget*>(dbedtFornec),
                       static_cast<QWidget*>(dbedtCodPac), static_cast<QWidget*>(dbedtMedic), static_cast<QWidget*>(dbedtValidade)})
        w->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmMedic_Judicial::spbtnPesqCodClick);
    connect(spbtnPesqAlmox, &QToolButton::clicked, this, &TfrmMedic_Judicial::spbtnPesqAlmoxClick);
    connect(spbtnPesqFornec, &QToolButton::clicked, this, &TfrmMedic_Judicial::spbtnPesqFornecClick);
    connect(spbtnCriaFornec, &QToolButton::clicked, this, &TfrmMedic_Judicial::spbtnCriaFornecClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmMedic_Judicial::spbtnPesqPacClick);
    // This button and the next open the same patient register and differ only in the second
    // argument. Both pass cdsJudicial along and then move on to the medicine field.
    connect(spbtnCriaPac, &QToolButton::clicked, this, [this] {
        TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), true, TRet_Pac::OrigemDistribuicao, cdsJudicial);
        dbedtMedic->setFocus(Qt::OtherFocusReason);
    });
    connect(spbtnCriaPacSimpl, &QToolButton::clicked, this, [this] {
        TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), false, TRet_Pac::OrigemDistribuicao, cdsJudicial);
        dbedtMedic->setFocus(Qt::OtherFocusReason);
    });
    connect(spbtnPesqMedic, &QToolButton::clicked, this, &TfrmMedic_Judicial::spbtnPesqMedicClick);
    connect(spbtnCriaMedic, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmMedic_Extra"), 0, 0, 1); });
    TelaEstoque::ligaNavegacao(this, btnFirst, btnPrior, btnNext, btnLast, cdsJudicial);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmMedic_Judicial::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmMedic_Judicial::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmMedic_Judicial::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmMedic_Judicial::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmMedic_Judicial::btnFecharClick);
}

// Gives the lookup fields their keys and exit handlers. F2 searches, F3 opens a register and F6,
// on the patient only, opens the simplified one. Handled keys return true and are consumed; focus
// events still go on to the base.
bool TfrmMedic_Judicial::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Refused characters are swallowed before the edit sees them.
        if (watched == dbedtCodigo && TelaEstoque::naoDigito(t)) return true;
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F6) {
            const int tecla = k->key();
            if (watched == dbedtCodigo && tecla == Qt::Key_F2) return spbtnPesqCodClick(), true;
            if (watched == dbedtAlmox && tecla == Qt::Key_F2) return spbtnPesqAlmoxClick(), true;
            // Inside this block the key is F2, F3 or F6, so ruling out F6 leaves two cases. Going
            // through click() also respects the button's state, since a disabled button ignores
            // it.
            if (watched == dbedtFornec && tecla != Qt::Key_F6) return (tecla == Qt::Key_F2 ? spbtnPesqFornec : spbtnCriaFornec)->click(), true;
            if (watched == dbedtCodPac)
                return (tecla == Qt::Key_F2 ? spbtnPesqPac : tecla == Qt::Key_F3 ? spbtnCriaPac : spbtnCriaPacSimpl)->click(), true;
            if (watched == dbedtMedic && tecla != Qt::Key_F6) return (tecla == Qt::Key_F2 ? spbtnPesqMedic : spbtnCriaMedic)->click(), true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == dbedtCodigo) {
        // The state and code are noted on entry, because by the time the field is left the typing
        // may have changed both.
        dbedtCodigoEnter();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtAlmox) dbedtAlmoxExit();
        else if (watched == dbedtFornec) dbedtFornecExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
        else if (watched == dbedtMedic) dbedtMedicExit();
        else if (watched == dbedtValidade) dbedtValidadeExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- records

void TfrmMedic_Judicial::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Must come first: the masks and the read-only marks below are set on the fields of the open
    // dataset.
    cdsJudicial->Open();
    for (const char* c : {"DATA_ENTR", "DATA_VALID", "DATA_RETIR"})
        cdsJudicial->FieldByName(QLatin1String(c))->EditMask = QStringLiteral("99/99/9999;1;_");
    // The permission is looked up under the class name, so renaming the class would also change
    // the name it is checked by.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QWidget* b : {static_cast<QWidget*>(btnGravar), static_cast<QWidget*>(btnCancelar),
                           static_cast<QWidget*>(btnExcluir)})
            b->setEnabled(false);
        // Disabling the buttons is not enough, as the edits are bound to the dataset; marking the
        // fields keeps typing from changing the record.
        for (const auto& f : cdsJudicial->Fields()) f->ReadOnly = true;
        cdsJudicial->Last();
        // Called directly so that the names are filled even if Last does not move the cursor, as
        // when it already stands on the last record.
        cdsJudicialAfterScroll();
    } else {
        insereVazio();
    }
}

void TfrmMedic_Judicial::insereVazio()
{
    // An empty record: the defaults come when the code field is left or on "&Cancelar".
    m_mostrando = true;
    // The flag keeps the scroll handler from running lookups for a record with no codes yet. Since
    // it is silenced, the names of the previous record are cleared by hand below.
    cdsJudicial->Append();
    m_mostrando = false;
    for (QLineEdit* e : {edtNomeAlmox, edtNomeFornec, edtNomePac, edtNomeMedic}) e->clear();
    // Entering the code field makes dbedtCodigoEnter note the new record's state, which
    // dbedtCodigoExit will need.
    dbedtCodigo->setFocus(Qt::OtherFocusReason);
}

// Fills a new supply with its defaults: quantity 1, the next code, the session date for entry and
// withdrawal, and the session's stock room.
void TfrmMedic_Judicial::NovoRegistro()
{
    if (SomenteLeitura || !cdsJudicial->Active()) return;
    m_mostrando = true;
    // An insert already open, such as the one left by insereVazio, is filled in instead of being
    // followed by a second one.
    if (!TFuncaoGeral::EmEdicao(cdsJudicial)) cdsJudicial->Append();
    cdsJudicial->SetValue(QStringLiteral("QUANT"), 1);
    // This number is only a proposal, as it is not reserved. Another workstation may save it
    // first, and SalvaPendencias settles that case.
    cdsJudicial->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FARM_JUDICIAL"), QStringLiteral("COD")));
    cdsJudicial->SetValue(QStringLiteral("DATA_ENTR"), TFuncaoGeral::DataSessao());
    cdsJudicial->SetValue(QStringLiteral("DATA_RETIR"), TFuncaoGeral::DataSessao());
    const QString almox = dmConexao ? dmConexao->CodigoAlmoxarifado : QString();
    // Without a stock room in the session the column stays null; converting the empty text would
    // have stored 0.
    cdsJudicial->SetValue(QStringLiteral("ALMOX_COD"), almox.isEmpty() ? QVariant() : QVariant(almox.toLongLong()));
    m_mostrando = false;
    // The stock room is the only lookup code with a default, so its name is fetched while the
    // other three are cleared.
    dbedtAlmoxExit();
    for (QLineEdit* e : {edtNomeFornec, edtNomePac, edtNomeMedic}) e->clear();
    dbedtDataEntr->setFocus(Qt::OtherFocusReason);
}

// While the form itself is appending or posting, the codes may be incomplete, so the lookups are
// skipped.
void TfrmMedic_Judicial::cdsJudicialAfterScroll()
{
    if (m_mostrando) return;
    mostraNomes();
}

// Looks up the four names from the codes on screen. Patient and medicine have their own queries
// here because their exit handlers also warn, and dbedtMedicExit even clears the code of an
// inactive medicine; just browsing an old supply must do neither.
void TfrmMedic_Judicial::mostraNomes()
{
    dbedtAlmoxExit();
    dbedtFornecExit();
    edtNomePac->setText(Conexao()
                            ->selectValue(QStringLiteral("select NOME_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
                                          {numero(dbedtCodPac->text())})
                            .toString());
    edtNomeMedic->setText(Conexao()
                              ->selectValue(QStringLiteral("select NOME from MEDIC_EXTRA where COD = ?"), {numero(dbedtMedic->text())})
                              .toString());
}

// Keeps the dataset state and the code as they were on entry; dbedtCodigoExit hands both to
// SaidaCodigo so that the typing can be undone.
void TfrmMedic_Judicial::dbedtCodigoEnter()
{
    if (!cdsJudicial->Active()) return;
    m_estadoCodigo = cdsJudicial->State();
    m_codigoEntrada = cdsJudicial->FieldByName(QStringLiteral("COD"))->AsString();
}

// Uses the code field as a way to navigate: the typed text picks a record and does not renumber
// the current one.
void TfrmMedic_Judicial::dbedtCodigoExit()
{
    if (!cdsJudicial->Active() || SomenteLeitura) return;
    // The typing is undone and what was pending saved; then the typed code is
    // shown, or a new supply with its defaults.
    const QString cod = TFuncaoConfig::SaidaCodigo(cdsJudicial, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
    // An insert with no patient is treated as not yet begun and dropped, so that it does not stand
    // in the way of the search or of the new record.
    if (TFuncaoGeral::EmEdicao(cdsJudicial) && cdsJudicial->State() == TDataSetState::dsInsert
        && cdsJudicial->FieldByName(QStringLiteral("PAC_COD"))->IsNull())
        cdsJudicial->Cancel();
    // Blank text becomes -1 and is not found, so leaving the field empty starts a new supply. An
    // unknown code does the same, and the new record takes its number from NovoRegistro, not from
    // what was typed.
    if (cdsJudicial->Locate(QStringLiteral("COD"), numero(cod))) return;
    NovoRegistro();
}

// Settles the pending record first and stays on it if it cannot be saved. The left joins keep
// supplies in the list even when their patient or medicine has no row.
void TfrmMedic_Judicial::spbtnPesqCodClick()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("data_entr"), QStringLiteral("Data"), QStringLiteral("C"), 70);
    p.AdicionaColuna(QStringLiteral("Pac_Cod"), QStringLiteral("Paciente"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("NomePac"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 270);
    p.AdicionaColuna(QStringLiteral("notafisc"), QStringLiteral("Nota Fisc"), QStringLiteral("C"), 60);
    p.ExecutaPesquisa(QStringLiteral("Medicamento Judicial"), QStringLiteral("Cod"), QStringLiteral("NomePac"),
                      QStringLiteral("select j.Cod, j.data_entr, j.Pac_Cod, p.NOME_PACIENTES as NomePac, j.notafisc, "
                                     "m.NOME as NomeMed from FARM_JUDICIAL j left join PACIENTES p on p.CODI_PACIENTES = j.PAC_COD "
                                     "left join MEDIC_EXTRA m on m.COD = j.MEDIC_COD order by j.Cod"),
                      QStringLiteral("NomeMed"), QString());
    if (p.ChaveRetorno.isEmpty()) return;
    // An insert may still be open after the save step; it is dropped before the cursor moves to
    // the chosen record.
    if (TFuncaoGeral::EmEdicao(cdsJudicial)) cdsJudicial->Cancel();
    if (!cdsJudicial->Locate(QStringLiteral("COD"), p.ChaveRetorno.toLongLong())) NovoRegistro();
}

// Only looks up the name and neither warns nor changes the record, so mostraNomes and NovoRegistro
// can call it freely.
void TfrmMedic_Judicial::dbedtAlmoxExit()
{
    edtNomeAlmox->setText(Conexao()
                              ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where CODI_ALMOXARIFADO = ?"),
                                            {numero(dbedtAlmox->text())})
                              .toString());
}

void TfrmMedic_Judicial::spbtnPesqAlmoxClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Almoxarifado"), QStringLiteral("E"), 300);
    const QString cod = p.Pesquisa(QStringLiteral("Almoxarifados"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   QStringLiteral("select CODI_ALMOXARIFADO as Cod, NOME_ALMOXARIFADO as Nome from ALMOXARIFADOS "
                                                  "order by NOME_ALMOXARIFADO"),
                                   false);
    // An empty code means that nothing was chosen. A read-only user can still browse the list, but
    // the record is not touched.
    if (cod.isEmpty() || SomenteLeitura) return;
    // Edit is called only outside edit and insert states, so a supply being inserted goes on as an
    // insert.
    if (!TFuncaoGeral::EmEdicao(cdsJudicial)) cdsJudicial->Edit();
    cdsJudicial->SetValue(QStringLiteral("ALMOX_COD"), cod.toLongLong());
    // Setting the value in code does not leave the field, so the name is refreshed directly.
    dbedtAlmoxExit();
    dbedtEmpenho->setFocus(Qt::OtherFocusReason);
}

// The filter also decides what can be saved: a supplier of another TIPO leaves the name empty, and
// SalvaPendencias refuses an empty name.
void TfrmMedic_Judicial::dbedtFornecExit()
{
    // Only pharmacy suppliers are named.
    edtNomeFornec->setText(Conexao()
                               ->selectValue(QStringLiteral("select NOME_FORNECEDORES from FORNECEDORES where CODI_FORNECEDORES = ? "
                                                            "and TIPO = 'Farmacia'"),
                                             {numero(dbedtFornec->text())})
                               .toString());
}

// Lists suppliers under the same TIPO condition as dbedtFornecExit, so the one chosen here also
// gets its name shown.
void TfrmMedic_Judicial::spbtnPesqFornecClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Fornecedor"), QStringLiteral("E"), 310);
    const QString cod = p.Pesquisa(QStringLiteral("Fornecedor"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   QStringLiteral("select CODI_FORNECEDORES as Cod, NOME_FORNECEDORES as Nome from FORNECEDORES "
                                                  "where TIPO = 'Farmacia' order by NOME_FORNECEDORES"),
                                   false);
    if (cod.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsJudicial)) cdsJudicial->Edit();
    cdsJudicial->SetValue(QStringLiteral("FORNEC_COD"), cod.toLongLong());
    dbedtFornecExit();
    dbedtCodPac->setFocus(Qt::OtherFocusReason);
}

void TfrmMedic_Judicial::spbtnCriaFornecClick()
{
    // The supplier type goes through dmConexao because the AbreForm call does not carry it, and it
    // has to be set before the form opens.
    if (dmConexao) dmConexao->TipoFornecedor = QStringLiteral("Farm");
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadFornecedor"), 0, 0, 1);
}

// Shows the patient's name and warns if the patient is inactive or deceased. A blank or unknown
// code only leaves the name empty; SalvaPendencias is where that is refused.
void TfrmMedic_Judicial::dbedtCodPacExit()
{
    const QString cod = dbedtCodPac->text().trimmed();
    edtNomePac->clear();
    if (cod.isEmpty()) return;
    const auto r = Conexao()->select(QStringLiteral("select NOME_PACIENTES, ATIVO, FALECIDO from PACIENTES where CODI_PACIENTES = ?"),
                                     {numero(cod)});
    if (r.isEmpty()) return;
    edtNomePac->setText(r[0][0].toString());
    // While m_mostrando is set the name is enough; warnings are for a patient being entered by the
    // user.
    if (m_mostrando) return;
    if (r[0][1].toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente está desativado, impossivel fazer a distribuição."), dbedtCodPac);
        // Returning here means a patient who is both inactive and deceased brings up one message,
        // not two.
        return;
    }
    if (r[0][2].toString() == QLatin1String("S"))
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente é falecido, impossivel fazer a distribuição."), dbedtCodPac);
}

void TfrmMedic_Judicial::spbtnPesqPacClick()
{
    QString cod;
    // The search returns the chosen code through the argument; if it is still empty, the user
    // chose none.
    PesquisaPacientes()->Pesquisa(cod);
    if (cod.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsJudicial)) cdsJudicial->Edit();
    cdsJudicial->SetValue(QStringLiteral("PAC_COD"), cod.toLongLong());
    dbedtCodPacExit();
    dbedtMedic->setFocus(Qt::OtherFocusReason);
}

// Unlike mostraNomes, this refuses an inactive medicine: with ATIVO at N it empties the name and
// the code, then warns and goes back to the field. An unknown code only empties the name.
void TfrmMedic_Judicial::dbedtMedicExit()
{
    const auto r = Conexao()->select(QStringLiteral("select NOME, ATIVO from MEDIC_EXTRA where COD = ?"), {numero(dbedtMedic->text())});
    edtNomeMedic->setText(r.isEmpty() ? QString() : r[0][0].toString());
    if (!r.isEmpty() && r[0][1].toString() == QLatin1String("N")) {
        edtNomeMedic->clear();
        if (!SomenteLeitura && cdsJudicial->Active()) {
            // Clearing a field needs the dataset in edit or insert state, so editing is started if
            // it is not under way.
            if (!TFuncaoGeral::EmEdicao(cdsJudicial)) cdsJudicial->Edit();
            cdsJudicial->FieldByName(QStringLiteral("MEDIC_COD"))->Clear();
        }
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Medicamento está inativo"), dbedtMedic);
    }
}

// Offers active medicines only, so that a choice is not refused straight away by dbedtMedicExit,
// which still runs to fill in the name.
void TfrmMedic_Judicial::spbtnPesqMedicClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Medicamento"), QStringLiteral("E"), 260);
    const QString cod = p.Pesquisa(QStringLiteral("Medicamentos"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   QStringLiteral("select COD as Cod, NOME as Nome from MEDIC_EXTRA where ATIVO = 'S' order by NOME"),
                                   false);
    if (cod.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsJudicial)) cdsJudicial->Edit();
    cdsJudicial->SetValue(QStringLiteral("MEDIC_COD"), cod.toLongLong());
    dbedtMedicExit();
    dbedtQuant->setFocus(Qt::OtherFocusReason);
}

void TfrmMedic_Judicial::dbedtValidadeExit()
{
    // Notices only: the value stays.
    const QString texto = dbedtValidade->text().trimmed();
    // The text has to be a valid date before it can be converted, so an invalid one is reported
    // and the comparison is skipped.
    if (!TFuncaoGeral::DataValida(texto)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"));
        return;
    }
    if (TFuncaoGeral::TextoParaData(texto) < TFuncaoGeral::DataSessao())
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Validade dever ser maior que hoje"));
}

// ---------------------------------------------------------------- save and deletion

void TfrmMedic_Judicial::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (ChaveOcupada(ds, erro, tipo, delta, QStringLiteral("FARM_JUDICIAL"), QStringLiteral("COD"))) {
        m_conflitoChave = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// Returns true when the caller may leave the record: nothing was pending, the user gave up the
// changes, or they were written. False keeps the record on screen. With Pergunta false the
// question is skipped.
bool TfrmMedic_Judicial::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsJudicial, QStringLiteral("PAC_COD"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // The open edit and the changes posted but not applied are held separately, so both are
        // dropped. The caller decides which record comes next.
        cdsJudicial->Cancel();
        cdsJudicial->CancelUpdates();
        return true;
    }
    // 3. to 6. The names shown are refreshed from the codes first.
    mostraNomes();
    if (edtNomePac->text().isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Nome do Paciente não foi preenchido")), false;
    if (edtNomeMedic->text().isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não foi preenchido")), false;
    if (edtNomeFornec->text().isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Nome do Fornecedor não foi preenchido")), false;
    if (cdsJudicial->FieldByName(QStringLiteral("QUANT"))->IsNull())
        return TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não foi preenchida")), false;
    // 7.
    if (!TFuncaoGeral::EmEdicao(cdsJudicial)) cdsJudicial->Edit();
    cdsJudicial->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    // Posting can fire the scroll handler, and the names were refreshed just above, so the lookups
    // are silenced during Post.
    m_mostrando = true;
    cdsJudicial->Post();
    m_mostrando = false;
    // A code another workstation took meanwhile moves to the next free one, and the user is told.
    return AplicaComChaveLivre(
        cdsJudicial, QStringLiteral("COD"), m_conflitoChave, [this] { return cdsJudicial->ApplyUpdates(0); },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FARM_JUDICIAL"), QStringLiteral("COD"))); });
}

void TfrmMedic_Judicial::btnGravarClick()
{
    const bool gravou = TelaEstoque::salvaDocumento(this);
    // A failed save keeps the record on screen for correction. After a successful one the form
    // goes to an empty record, except for a read-only user, who could not fill it in.
    if (gravou && !SomenteLeitura) insereVazio();
}

// Discards the edit and the unapplied changes, then starts a supply with the defaults already
// filled in, unlike the empty record that follows a save.
void TfrmMedic_Judicial::btnCancelarClick()
{
    cdsJudicial->Cancel();
    cdsJudicial->CancelUpdates();
    NovoRegistro();
}

void TfrmMedic_Judicial::btnExcluirClick()
{
    // There must be a stored row to delete: an empty dataset has none, and a record still being
    // inserted has not reached the table.
    if (SomenteLeitura || !cdsJudicial->Active() || cdsJudicial->RecordCount() == 0
        || cdsJudicial->State() == TDataSetState::dsInsert)
        return;
    // True here means that the user backed out of the deletion.
    if (TFuncaoGeral::CancelaExclusao()) return;
    cdsJudicial->Delete();
    // Delete acts on the dataset only, and this sends it to the database. A result other than 0
    // counts as failure, and CancelUpdates restores the row.
    if (cdsJudicial->ApplyUpdates(0) != 0) {
        cdsJudicial->CancelUpdates();
        return;
    }
    // With the deletion applied there is nothing left to discard, so this call serves to open a
    // new supply.
    btnCancelarClick();
}

void TfrmMedic_Judicial::btnImprimirClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmSel_MedicJudicial"), 0, 0, 1); }

void TfrmMedic_Judicial::btnFecharClick() { fechaJanela(); }

// The dispensing document: layout, opening, the list, the new document, the
// save with its stock movement, the deletion and the FAA link.
#include "UDistribMedic.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UAjusteComum.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEstoqueErros.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UTelaEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

REGISTRA_CLASSE(TfrmDistribMedic);

// This one text serves three places: the transaction helper, the exception log and the error box
// in SalvaPendencias. Changing it here changes what the user reads and what is logged.
const QString TGravaDistribuicao::MensagemDoisUsuarios = QStringLiteral(
    "Não foi possível gravar a distribuição. \r\nDois usuários tentaram atualizar o saldo do mesmo medicamento.\r\n"
    "Tente gravar novamente.");

// Runs the whole save inside one callback, so header, items, FAA link and stock movement share the
// transaction tr. The result is whatever GravaMovimento reports; errors reach SalvaPendencias as
// exceptions.
bool TGravaDistribuicao::Grava(DbConnection& conexao, TClientDataSet* cabecalho, TClientDataSet* itens,
                               TClientDataSet* faa, bool novo)
{
    // Read before the transaction starts, so COD must already hold the final key. SalvaPendencias
    // takes that key from the generator and copies it to the items before calling this.
    const qint64 codigo = cabecalho->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    return TFuncaoLocal::GravaMovimento(
        conexao,
        [&](DbTransaction& tr, TPendingApply& aplicados) {
            // The header is listed ahead of the items and the link row, both of which carry its
            // COD.
            QList<TClientDataSet*> conjuntos{cabecalho, itens};
            // The link dataset joins only when it exists, is open and has something to write.
            // FormShow opens it only when the FAA agreement parameter is "S", so in other setups
            // the save covers just header and items.
            if (faa && faa->Active() && faa->ChangeCount() > 0) conjuntos << faa;
            // The rows have to be written in tr before the stock procedure below runs, because
            // that procedure receives nothing but the document code and must find the rest in the
            // tables.
            aplicados.Apply(tr, conjuntos);
            // Saved documents are never moved again (their items cannot change).
            if (novo) tr.execute(QStringLiteral("execute procedure pr_distrib_mov_estmed(?, 'S')"), {codigo});
        },
        MensagemDoisUsuarios);
}

namespace {

const QString Caption = QStringLiteral("Distribuição de Medicamentos");

using TelaEstoque::exibicao;
using TelaEstoque::botaoPesquisa;

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

// ---------------------------------------------------------------- creation

TfrmDistribMedic::TfrmDistribMedic(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmDistribMedic"));
    setWindowTitle(Caption);
    cdsDistrMedic = new TClientDataSet(this, QStringLiteral("cdsDistrMedic"));
    cdsItens = new TClientDataSet(this, QStringLiteral("cdsItens"));
    cdsFaaDistrib = new TClientDataSet(this, QStringLiteral("cdsFaaDistrib"));
    cdsTpReceita = new TClientDataSet(this, QStringLiteral("cdsTpReceita"));
    // Tag 3 marks a lookup list: semAlteracaoPendente skips datasets with this tag, so they can
    // never make the window ask for a save. A new lookup dataset created as a child of this window
    // needs the same tag.
    cdsTpReceita->Tag = 3;
    cdsProfissional = new TClientDataSet(this, QStringLiteral("cdsProfissional"));
    cdsProfissional->Tag = 3;
    // The widgets must exist before conecta, which binds them to the datasets and installs the
    // event filter through the same member pointers.
    montaTela();
    conecta();
    // 1. Printing after a save is the user's switch when set.
    if (TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Impress_Distrib"), QStringLiteral("F"))
        == QLatin1String("S")) {
        // With the user's parameter at "S" the box is ticked and locked, so btnGravarClick prints
        // after each successful save and the user cannot turn that off here. Otherwise the box
        // stays free to tick by hand.
        ChkImprimiDistrib->setChecked(true);
        ChkImprimiDistrib->setEnabled(false);
        ChkImprimiDistrib->setToolTip(
            QStringLiteral("Parâmetro Impressão automática ao gravar Distribuição de Medicamentos"));
    }
}

// Creates the widgets first and arranges them afterwards, since the layout code at the end refers
// to members filled in above it. No data is touched here; conecta does the binding.
void TfrmDistribMedic::montaTela()
{
    // header
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(100);
    spbtnPesqCod = botaoPesquisa(this, "spbtnPesqCod");
    dbedtData = componente<TDBDateEdit>(this, "dbedtData");
    dbedtData->setProperty("EditMask", QStringLiteral("99/99/9999;1;_"));
    cbxTpReceita = componente<QComboBox>(this, "cbxTpReceita");
    dbedtNrReceita = componente<QLineEdit>(this, "dbedtNrReceita");
    dbedtNrReceita->setMaxLength(15);
    dbedtCodPac = componente<QLineEdit>(this, "dbedtCodPac");
    dbedtCodPac->setMaxLength(10);
    spbtnPesqPac = botaoPesquisa(this, "spbtnPesqPac");
    spbtnCriaPac = botaoPesquisa(this, "spbtnCriaPac", QStringLiteral("+"));
    spbtnCadSimplPac = botaoPesquisa(this, "spbtnCadSimplPac", QStringLiteral("S"));
    spbtnCadSimplPac->setToolTip(QStringLiteral("[F6]-Cadastro simplificado de Pacientes"));
    edtNomePac = exibicao(this, "edtNomePac");
    edtNascimento = exibicao(this, "edtNascimento");
    edtNascimento->setToolTip(QStringLiteral("Data de Nascimento do Paciente"));
    edtIdade = exibicao(this, "edtIdade");
    edtFone = exibicao(this, "edtFone");
    edtCelular = exibicao(this, "edtCelular");
    edtRG = exibicao(this, "edtRG");
    edtRG->setToolTip(QStringLiteral("Carteira de Identidade (RG)"));
    edtBairro = exibicao(this, "edtBairro");
    edtCNS = exibicao(this, "edtCNS");
    edtPeso = exibicao(this, "edtPeso");
    edtAltura = exibicao(this, "edtAltura");
    dbedtCodServ = componente<QLineEdit>(this, "dbedtCodServ");
    dbedtCodServ->setMaxLength(7);
    dbedtCodServ->setToolTip(QStringLiteral("CBO deve estar marcado como 'Médico'"));
    spbtnPesqServ = botaoPesquisa(this, "spbtnPesqServ");
    spbtnCriaServ = botaoPesquisa(this, "spbtnCriaServ", QStringLiteral("+"));
    edtNomeServ = exibicao(this, "edtNomeServ");
    dbedtCodMedicoFora = componente<QLineEdit>(this, "dbedtCodMedicoFora");
    dbedtCodMedicoFora->setMaxLength(7);
    spbtnPesqMedicoFora = botaoPesquisa(this, "spbtnPesqMedicoFora");
    spbtnCriaMedicoFora = botaoPesquisa(this, "spbtnCriaMedicoFora", QStringLiteral("+"));
    edtNomeMedicoFora = exibicao(this, "edtNomeMedicoFora");
    dbedtCodAlmox = componente<QLineEdit>(this, "dbedtCodAlmox");
    dbedtCodAlmox->setReadOnly(true);
    // ClickFocus leaves the warehouse out of the Tab order while still letting it take focus by
    // mouse, which F2 in eventFilter needs when m_almoxEditavel is set.
    dbedtCodAlmox->setFocusPolicy(Qt::ClickFocus);
    edtNomeAlmox = exibicao(this, "edtNomeAlmox");
    dbedtCID = componente<QLineEdit>(this, "dbedtCID");
    dbedtCID->setMaxLength(4);
    spbtnPesqCID = botaoPesquisa(this, "spbtnPesqCID");
    spbtnPesqCID->setToolTip(QStringLiteral("para chamar o formulário de pesquisa"));
    edtDescrCID = exibicao(this, "edtDescrCID");
    dbmmObs = componente<QPlainTextEdit>(this, "dbmmObs");
    dbmmObs->setMaximumHeight(50);
    btnFAA = botao<QPushButton>(this, "btnFAA", QStringLiteral("FAA"));
    edtNroFAA = exibicao(this, "edtNroFAA");
    lblFAA = rotulo(QStringLiteral("Nº FAA:"), edtNroFAA, this, QStringLiteral("lblFAA"));

    // item entry
    edtCodMedic = componente<QLineEdit>(this, "edtCodMedic");
    spbtnPesqMedic = botaoPesquisa(this, "spbtnPesqMedic");
    edtNomeMedic = exibicao(this, "edtNomeMedic");
    // This field and edtMIP are hidden and are not added to any layout, so they can carry a value
    // for the chosen medicine without taking room on screen.
    edtTipoMedic = exibicao(this, "edtTipoMedic");
    edtTipoMedic->hide();
    edtMIP = exibicao(this, "edtMIP");
    edtMIP->hide();
    lblUnidade = componente<QLabel>(this, "lblUnidade");
    lblClasse = componente<QLabel>(this, "lblClasse");
    edtDtValidade = componente<TDateEdit>(this, "edtDtValidade");
    edtLote = componente<QLineEdit>(this, "edtLote");
    edtLote->setMaxLength(10);
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtDias = componente<QLineEdit>(this, "edtDias");
    edtEstoque = exibicao(this, "edtEstoque");
    lblQtdLote = componente<QLabel>(this, "lblQtdLote");
    lblQtdLote->setToolTip(QStringLiteral("Quantidade de Lotes válidos deste medicamento"));
    // Hidden until there is something to show. A QLabel has no clicked signal, so the click that
    // opens the batch search is caught in eventFilter as a mouse release.
    lblQtdLote->hide();
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("-"));
    dbgItens = componente<QTableView>(this, "dbgItens");
    dbgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgItens->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgItens->horizontalHeader()->setStretchLastSection(true);

    // buttons
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    btnUsoContinuo = botao<QPushButton>(this, "btnUsoContinuo", QStringLiteral("&Uso Contínuo"));
    btnProgramas = botao<QPushButton>(this, "btnProgramas", QStringLiteral("P&rogramas"));
    btnHistorico = botao<QPushButton>(this, "btnHistorico", QStringLiteral("Histórico"));
    btn1Via = botao<QPushButton>(this, "btn1Via", QStringLiteral("1 Via"));
    btn2Vias = botao<QPushButton>(this, "btn2Vias", QStringLiteral("2 Vias"));
    btnComprov = botao<QPushButton>(this, "btnComprov", QStringLiteral("Comprov."));
    btnAutenticar = botao<QPushButton>(this, "btnAutenticar", QStringLiteral("Autenticar"));
    ChkImprimiDistrib = botao<QCheckBox>(this, "ChkImprimiDistrib", QStringLiteral("Imprimir após gravar"));
    btn2Vias->setToolTip(QStringLiteral("Para Bematech, habilitar 2 Vias em: Controle > Configuração"));
    btnAutenticar->setToolTip(QStringLiteral("Teste da Impressora Não-Fiscal"));
    pmComprov = new QMenu(btnComprov);
    pmComprov->setObjectName(QStringLiteral("pmComprov"));
    mmImpressao = componente<QPlainTextEdit>(this, "mmImpressao");
    mmImpressao->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // The memo is kept invisible and outside the layouts, so it takes no space in the window.
    mmImpressao->setVisible(false);

    // layout
    auto* cab = new QGridLayout;
    int l = 0;
    // Adds one header row: the label in column 0, the widgets side by side in column 1. It
    // captures l by reference and advances it, so the order of the calls is the order on screen:
    // the document number gets row 0, the date row 1, and the patient row 4.
    const auto linha = [&](const QString& titulo, QWidget* buddy, std::initializer_list<QWidget*> ws) {
        cab->addWidget(rotulo(titulo, buddy, this), l, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        cab->addLayout(h, l, 1);
        ++l;
    };
    linha(QStringLiteral("Distribuição:"), dbedtCodigo,
          {dbedtCodigo, spbtnPesqCod, btnFirst, btnPrior, btnNext, btnLast});
    linha(QStringLiteral("Data:"), dbedtData, {dbedtData});
    linha(QStringLiteral("Tipo de Receita:"), cbxTpReceita, {cbxTpReceita});
    linha(QStringLiteral("Nº Receita:"), dbedtNrReceita, {dbedtNrReceita});
    linha(QStringLiteral("Paciente:"), dbedtCodPac,
          {dbedtCodPac, spbtnPesqPac, spbtnCriaPac, spbtnCadSimplPac, edtNomePac, lblFAA, edtNroFAA, btnFAA});
    linha(QStringLiteral("Nascimento:"), edtNascimento, {edtNascimento, edtIdade, edtFone, edtCelular, edtRG});
    linha(QStringLiteral("Bairro:"), edtBairro, {edtBairro, edtCNS, edtPeso, edtAltura});
    // This row and the next one are built without linha because their labels are kept as members:
    // FormShow rewrites both texts when MIPs may be dispensed.
    lblServ = rotulo(QStringLiteral("Médico"), dbedtCodServ, this, QStringLiteral("lblServ"));
    cab->addWidget(lblServ, l, 0);
    {
        auto* h = new QHBoxLayout;
        // The casts give the braced list a single element type. With QLineEdit and QToolButton
        // pointers mixed, the range-for could not deduce one.
        for (QWidget* w : {static_cast<QWidget*>(dbedtCodServ), static_cast<QWidget*>(spbtnPesqServ),
                           static_cast<QWidget*>(spbtnCriaServ), static_cast<QWidget*>(edtNomeServ)})
            h->addWidget(w);
        // The label was placed at l, so the increment has to come after this use. Raising l
        // earlier would put the fields one row below their label.
        cab->addLayout(h, l++, 1);
    }
    lblMedicoFora = rotulo(QStringLiteral("Médico Fora\r\ndo Município"), dbedtCodMedicoFora, this,
                           QStringLiteral("lblMedicoFora"));
    cab->addWidget(lblMedicoFora, l, 0);
    {
        auto* h = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(dbedtCodMedicoFora), static_cast<QWidget*>(spbtnPesqMedicoFora),
                           static_cast<QWidget*>(spbtnCriaMedicoFora), static_cast<QWidget*>(edtNomeMedicoFora)})
            h->addWidget(w);
        cab->addLayout(h, l++, 1);
    }
    linha(QStringLiteral("Almoxarifado:"), dbedtCodAlmox, {dbedtCodAlmox, edtNomeAlmox});
    linha(QStringLiteral("CID:"), dbedtCID, {dbedtCID, spbtnPesqCID, edtDescrCID});
    linha(QStringLiteral("Observação:"), dbmmObs, {dbmmObs});

    auto* itens = new QGroupBox(QStringLiteral("Medicamentos"), this);
    auto* gi = new QGridLayout(itens);
    gi->addWidget(rotulo(QStringLiteral("Medicamento:"), edtCodMedic, itens), 0, 0);
    gi->addWidget(edtCodMedic, 0, 1);
    gi->addWidget(spbtnPesqMedic, 0, 2);
    gi->addWidget(edtNomeMedic, 0, 3, 1, 4);
    gi->addWidget(lblUnidade, 0, 7);
    gi->addWidget(lblClasse, 0, 8);
    gi->addWidget(rotulo(QStringLiteral("Validade:"), edtDtValidade, itens), 1, 0);
    gi->addWidget(edtDtValidade, 1, 1);
    gi->addWidget(lblQtdLote, 1, 2);
    gi->addWidget(rotulo(QStringLiteral("Lote:"), edtLote, itens), 1, 3);
    gi->addWidget(edtLote, 1, 4);
    gi->addWidget(rotulo(QStringLiteral("Quant.:"), edtQuant, itens), 1, 5);
    gi->addWidget(edtQuant, 1, 6);
    gi->addWidget(rotulo(QStringLiteral("Dias:"), edtDias, itens), 1, 7);
    gi->addWidget(edtDias, 1, 8);
    gi->addWidget(rotulo(QStringLiteral("Estoque:"), edtEstoque, itens), 1, 9);
    gi->addWidget(edtEstoque, 1, 10);
    gi->addWidget(btnMais, 1, 11);
    gi->addWidget(btnMenos, 1, 12);
    // The grid spans 13 columns, 0 to 12, to match the entry row above, whose last button sits in
    // column 12. A new column there needs a wider span here.
    gi->addWidget(dbgItens, 2, 0, 1, 13);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    // The stretch factor of 1 gives the extra height of a larger window to the item list, while
    // the header and the buttons keep their size.
    principal->addWidget(itens, 1);
    auto* rodape = linhaDeBotoes({btnUsoContinuo, btnProgramas, btnHistorico, btn1Via, btn2Vias, btnComprov,
                                  btnAutenticar, btnGravar, btnCancelar, btnExcluir, btnFechar});
    // Inserted at index 0, which puts the check box to the left of the buttons already in the row.
    rodape->insertWidget(0, ChkImprimiDistrib);
    principal->addLayout(rodape);
}

// Binds the header fields to cdsDistrMedic, then routes focus, keys and clicks to the handlers.
// The item entry fields are not bound: they are plain inputs for the batch being added.
void TfrmDistribMedic::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsDistrMedic, QStringLiteral("COD"));
    dbedtData->SetDataSource(cdsDistrMedic);
    dbedtData->SetDataField(QStringLiteral("DATA"));
    DataBinding::bindComboBox(cbxTpReceita, cdsDistrMedic, QStringLiteral("TPRECEITA"), false);
    DataBinding::bindEdit(dbedtNrReceita, cdsDistrMedic, QStringLiteral("NRRECEITA"));
    DataBinding::bindEdit(dbedtCodPac, cdsDistrMedic, QStringLiteral("CODPA"));
    DataBinding::bindEdit(dbedtCodServ, cdsDistrMedic, QStringLiteral("MEDICO"));
    DataBinding::bindEdit(dbedtCodMedicoFora, cdsDistrMedic, QStringLiteral("COD_MED_FORA_MUNIC"));
    DataBinding::bindEdit(dbedtCodAlmox, cdsDistrMedic, QStringLiteral("ALMO"));
    TelaEstoque::somenteExibe(dbedtCodAlmox);
    DataBinding::bindEdit(dbedtCID, cdsDistrMedic, QStringLiteral("CID10"));
    DataBinding::bindMemo(dbmmObs, cdsDistrMedic, QStringLiteral("OBS"));
    for (QLineEdit* e : {dbedtCodigo, dbedtCodPac, dbedtCodServ, dbedtCodMedicoFora, edtCodMedic, edtQuant})
        TFuncaoGeral::SomenteNumeros(e, true);

    // Each scroll is counted before the screen is refreshed. navega compares the counter before
    // and after a move to learn whether this refresh has already run.
    cdsDistrMedic->AfterScroll = [this](TClientDataSet&) {
        ++m_rolagens;
        cdsDistrMedicAfterScroll();
    };
    // Updates of the header find it by COD alone; items by their lot.
    cdsDistrMedic->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName == QLatin1String("COD");
    };

    // eventFilter sees events only from the widgets in this list. A field given a new enter, exit
    // or F2 action there must be added here too, or the action never runs.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, cbxTpReceita, dbedtCodPac, dbedtCodServ, dbedtCodMedicoFora,
                                                      dbedtCodAlmox, dbedtData, dbedtCID, edtCodMedic, edtDtValidade,
                                                      edtLote, edtQuant, edtDias, lblQtdLote})
        w->installEventFilter(this);

    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmDistribMedic::spbtnPesqCodClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmDistribMedic::spbtnPesqPacClick);
    connect(spbtnPesqServ, &QToolButton::clicked, this, &TfrmDistribMedic::spbtnPesqServClick);
    connect(spbtnPesqMedicoFora, &QToolButton::clicked, this, &TfrmDistribMedic::spbtnPesqMedicoForaClick);
    connect(spbtnPesqCID, &QToolButton::clicked, this, &TfrmDistribMedic::spbtnPesqCIDClick);
    connect(spbtnPesqMedic, &QToolButton::clicked, this, &TfrmDistribMedic::spbtnPesqMedicClick);
    connect(spbtnCriaServ, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnCriaMedicoFora, &QToolButton::clicked, this, [] {
        TFuncaoConfig::AbreForm(QStringLiteral("frmProfissionalForaMunicipio"), dmConexao ? dmConexao->LetraMaiuscula : 0,
                                0, 0);
    });
    // The flag selects the register: true opens the full patient record and false the simplified
    // one, matching F3 and F6 in eventFilter.
    connect(spbtnCriaPac, &QToolButton::clicked, this, [this] { AbreCadastroPaciente(true); });
    connect(spbtnCadSimplPac, &QToolButton::clicked, this, [this] { AbreCadastroPaciente(false); });
    connect(btnMais, &QPushButton::clicked, this, &TfrmDistribMedic::btnMaisClick);
    // A silent abort ends here. Qt does not support exceptions leaving a slot, so handlers that
    // may raise EAbort are wrapped, this one and the deletion below.
    connect(btnMenos, &QPushButton::clicked, this, [this] {
        try {
            btnMenosClick();
        } catch (const EAbort&) {
        }
    });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmDistribMedic::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmDistribMedic::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        try {
            btnExcluirClick();
        } catch (const EAbort&) {
        }
    });
    connect(btnFirst, &QPushButton::clicked, this, &TfrmDistribMedic::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmDistribMedic::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmDistribMedic::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmDistribMedic::btnLastClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmDistribMedic::btnFecharClick);
    connect(btnFAA, &QPushButton::clicked, this, &TfrmDistribMedic::btnFAAClick);
    connect(btnUsoContinuo, &QPushButton::clicked, this, &TfrmDistribMedic::btnUsoContinuoClick);
    connect(btnProgramas, &QPushButton::clicked, this, &TfrmDistribMedic::btnProgramasClick);
    connect(btnHistorico, &QPushButton::clicked, this, &TfrmDistribMedic::btnHistoricoClick);
    connect(btn1Via, &QPushButton::clicked, this, &TfrmDistribMedic::btn1ViaClick);
    connect(btn2Vias, &QPushButton::clicked, this, &TfrmDistribMedic::btn2ViasClick);
    connect(btnComprov, &QPushButton::clicked, this, &TfrmDistribMedic::btnComprovClick);
    connect(btnAutenticar, &QPushButton::clicked, this, &TfrmDistribMedic::btnAutenticarClick);
    connect(pmComprov, &QMenu::aboutToShow, this, &TfrmDistribMedic::pmComprovPopup);
    // A left click on the button runs btnComprovClick, while a right click opens the menu at the
    // pointer. pmComprovPopup runs just before the menu shows, so it can prepare the entries.
    btnComprov->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnComprov, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmComprov->popup(btnComprov->mapToGlobal(p)); });
}

// Central dispatcher for the fields listed in conecta: F2 searches, F3 and F6 open registers,
// focus changes run the enter and exit handlers. Only keys that were dealt with return true; focus
// events go on to the base, so the widgets still process them.
bool TfrmDistribMedic::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Goes through the button, so a search that HabilitaEdicao disabled is also blocked from
        // the keyboard. It returns true even then, which stops the key from travelling further.
        const auto clica = [](QAbstractButton* b) {
            if (b->isEnabled()) b->click();
            return true;
        };
        if (tecla == Qt::Key_F2) {
            if (em(watched, dbedtCodigo)) return clica(spbtnPesqCod);
            if (em(watched, dbedtCodPac)) return clica(spbtnPesqPac);
            if (em(watched, dbedtCodServ)) return clica(spbtnPesqServ);
            if (em(watched, dbedtCodMedicoFora)) return clica(spbtnPesqMedicoFora);
            if (em(watched, dbedtCID)) return clica(spbtnPesqCID);
            if (em(watched, edtCodMedic)) return clica(spbtnPesqMedic);
            // The warehouse search opens only while m_almoxEditavel is set. Otherwise F2 on this
            // field falls through and ends in the base filter.
            if (em(watched, dbedtCodAlmox) && m_almoxEditavel) {
                spbtnPesqAlmoxClick();
                return true;
            }
            if (em(watched, edtDtValidade)) {
                PesquisaLote();
                return true;
            }
        }
        // F3 opens the full register and F6 the simplified one. This comes before the general F3
        // block because the patient field has its own two keys, and the event is consumed here.
        if (em(watched, dbedtCodPac) && (tecla == Qt::Key_F3 || tecla == Qt::Key_F6)) {
            AbreCadastroPaciente(tecla == Qt::Key_F3);
            return true;
        }
        // For these fields F3 opens the register but the event is not consumed: it continues to
        // the base filter at the end.
        if (tecla == Qt::Key_F3) {
            const int letra = dmConexao ? dmConexao->LetraMaiuscula : 0;
            if (em(watched, dbedtCodServ)) TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), letra, 0, 0);
            if (em(watched, dbedtCodMedicoFora))
                TFuncaoConfig::AbreForm(QStringLiteral("frmProfissionalForaMunicipio"), letra, 0, 0);
            if (em(watched, edtCodMedic)) TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), letra, 0, 0);
        }
    } else if (t == QEvent::FocusIn) {
        // Besides the enter handlers, this branch keeps the entry order of an item: focusing
        // quantity or batch while the medicine code is blank sends the focus back to edtCodMedic.
        if (em(watched, dbedtCodigo)) dbedtCodigoEnter();
        else if (em(watched, cbxTpReceita)) AtualizaTiposReceita();
        else if (em(watched, dbedtCodAlmox)) dbedtCodAlmoxEnter();
        else if (em(watched, edtDtValidade)) edtValidadeEnter();
        else if ((em(watched, edtQuant) || em(watched, edtLote)) && edtCodMedic->text().trimmed().isEmpty())
            edtCodMedic->setFocus(Qt::OtherFocusReason);
    } else if (t == QEvent::FocusOut && !m_saindo) {
        // An exit handler that moves the focus does not start another one
        // (two fields refusing their text would hand the focus back and forth).
        m_saindo = true;
        // The destructor clears m_saindo on each way out, including an exception. If the flag
        // stayed set, no exit handler would run again in this window.
        struct Fim {
            bool& b;
            ~Fim() { b = false; }
        } fim{m_saindo};
        // An exit handler may abort silently, and the exception has to stop here rather than pass
        // through Qt's event delivery. The focus change itself still goes ahead.
        try {
            if (em(watched, dbedtCodigo)) dbedtCodigoExit();
            else if (em(watched, dbedtCodPac)) dbedtCodPacExit();
            else if (em(watched, dbedtCodServ)) dbedtCodServExit();
            else if (em(watched, dbedtCodMedicoFora)) dbedtCodMedicoForaExit();
            else if (em(watched, dbedtCodAlmox)) dbedtCodAlmoxExit();
            else if (em(watched, dbedtData)) dbedtDataExit();
            else if (em(watched, dbedtCID)) dbedtCIDExit();
            else if (em(watched, edtCodMedic)) edtCodMedicExit();
            else if (em(watched, edtDtValidade)) edtValidadeExit();
            else if (em(watched, edtQuant)) edtQuantExit();
            else if (em(watched, edtDias)) edtDiasExit();
        } catch (const EAbort&) {
        }
    } else if (t == QEvent::MouseButtonRelease && em(watched, lblQtdLote)) {
        PesquisaLote();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// The connection for everything the window writes: the one handed in through ConexaoDistrib, or
// the main one when none was. FormShow, the save and the deletion must all use it, or they would
// work on different connections. Lookups use Conexao() directly.
DbConnection& TfrmDistribMedic::Conexao2() const
{
    if (ConexaoDistrib) return *ConexaoDistrib;
    return *Conexao();
}

// ---------------------------------------------------------------- opening

void TfrmDistribMedic::leParametros()
{
    // Read again on each FormShow and needed before the list opens. DistrConsulta sets how far
    // back abreLista and the code search go, DistrExclui how long a document can be deleted, and
    // FaaVincDistrib how old a linkable attendance may be.
    DistrConsulta = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Distr_Consulta"), 30);
    DistrAltera = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Distr_Altera"), 7);
    DistrExclui = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Distr_Exclui"), 3);
    AntecipDistrib = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Antecip_Distrib"), 0);
    FaaVincDistrib = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("FAA_Vinc_Distrib"), 5);
    ExigirConvenioFAA = TFuncaoConfig::LeConfigAux(QStringLiteral("Exigir_Convenio_FAA"), QStringLiteral("F"));
    DistribQuick = TFuncaoConfig::LeConfigAux(QStringLiteral("Distrib_Quick"), QStringLiteral("F"));
    RetirMedic = TFuncaoConfig::LeConfigAux(QStringLiteral("Retir_Medic"), QStringLiteral("D"));
    PermiteDistribMIPs = TFuncaoConfig::LeConfigAux(QStringLiteral("Permite_distrib_MIPs"), QStringLiteral("F"));
    MedicoDistrib = TFuncaoConfig::LeConfigAux(QStringLiteral("Medico_Distrib"), QStringLiteral("F"));
    AvisarUPSDistrib = TFuncaoConfig::LeConfigAux(QStringLiteral("AvisarUPS_Distrib"), QStringLiteral("F"));
    SelecUltimoLote = TFuncaoConfig::LeConfigAux(QStringLiteral("Selec_UltimoLote"), QStringLiteral("F"));
    ColunaECFDistr = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Coluna_ECF_Distr"), 50);
}

// The order matters: connections come before any dataset opens, parameters before the list whose
// period they set, and prescription types before a new document, which takes the first of them.
// The permission read at the end decides between browsing and starting a document.
void TfrmDistribMedic::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Abrindo stays true for the whole opening, and the destructor below resets it even when a
    // step throws.
    Abrindo = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{Abrindo};
    // The window's own connection for everything it saves.
    for (TClientDataSet* ds : {cdsDistrMedic, cdsItens, cdsFaaDistrib}) {
        ds->SetConnection(&Conexao2());
        // 2.7 An apply error raises: the save reports it.
        ds->OnReconcileError = nullptr;
    }
    cdsTpReceita->SetConnection(Conexao());
    cdsProfissional->SetConnection(Conexao());
    // 2.1
    try {
        // An abort here is swallowed, so a generator that could not be synchronised does not keep
        // the window from opening.
        TFuncaoConfig::SincronizaGenerator(QStringLiteral("DISTRIB"), QStringLiteral("COD"));
    } catch (const EAbort&) {
    }
    // 2.2
    leParametros();
    // With the parameter off, the FAA controls are hidden and the link dataset stays closed.
    // mostraFAA and GravaVinculoFAA test for that and then do nothing with the links.
    const bool faa = ExigirConvenioFAA == QLatin1String("S");
    btnFAA->setVisible(faa);
    lblFAA->setVisible(faa);
    edtNroFAA->setVisible(faa);
    // The column order is relied on elsewhere: mostraFAA and GravaVinculoFAA read by position,
    // with COD at 0, ATEND_COD at 1 and DISTRIB_COD at 2. Reordering the select means changing
    // both.
    cdsFaaDistrib->CommandText = QStringLiteral("Select COD, ATEND_COD, DISTRIB_COD, DTALT from FAA_DISTRIB order by COD");
    if (faa) cdsFaaDistrib->Open();
    TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    // 2.3
    AtualizaTiposReceita();
    // The list is read again whenever the window comes back to the front:
    // a type registered meanwhile in its own window shows at once.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !m_ligadoAtivacao) {
        // FormShow can run more than once for the same window. The flag keeps a single connection;
        // a second one would read the types twice per activation.
        m_ligadoAtivacao = true;
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates agora) {
            // Acts only on the change from inactive to active, so maximising or restoring an
            // already active window does not read the list again.
            if (!antes.testFlag(Qt::WindowActive) && agora.testFlag(Qt::WindowActive)) AtualizaTiposReceita();
        });
    }
    // 2.4
    abreLista();
    // 2.6
    if (PermiteDistribMIPs == QLatin1String("S")) {
        lblServ->setText(QStringLiteral("Profissional"));
        lblMedicoFora->setText(QStringLiteral("Profiss. Fora\r\ndo Município"));
        dbedtCodServ->setToolTip(QStringLiteral("Código do Profissional"));
        dbedtCodMedicoFora->setToolTip(QStringLiteral("Código do Profissional fora do município"));
    }
    // 2.5
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        // A read-only user gets no way to save or delete, and the fields refuse edits as well.
        // Last() then shows the newest document, as the list is ordered by date and code.
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        for (const auto& f : cdsDistrMedic->Fields()) f->ReadOnly = true;
        cdsDistrMedic->Last();
    } else {
        NovaDistribuicao();
    }
}

// Reloads the prescription types and puts the selection back. It runs on opening, when the combo
// gets the focus and when the window is activated, so it must not alter a document being typed.
void TfrmDistribMedic::AtualizaTiposReceita()
{
    // The type of the document on screen stays chosen.
    const TField* campo = cdsDistrMedic->Active() && !cdsDistrMedic->IsEmpty()
        ? cdsDistrMedic->FindField(QStringLiteral("TPRECEITA")) : nullptr;
    // The stored value wins over the text on screen. The text is used only when there is no
    // document or its type is null.
    const QString atual = campo && !campo->IsNull() ? campo->AsString() : cbxTpReceita->currentText();
    cdsTpReceita->Close();
    cdsTpReceita->CommandText = QStringLiteral("Select NOME, ORDEM, RECEITA, MODELO from TPRECMEDICA order by ORDEM, NOME");
    cdsTpReceita->Open();
    // Clearing and refilling the combo emits index changes. Without the blocker these could reach
    // the binding made in conecta and alter TPRECEITA in the current document.
    const QSignalBlocker bloqueio(cbxTpReceita);
    cbxTpReceita->clear();
    for (int r = 0; r < cdsTpReceita->RecordCount(); ++r) cbxTpReceita->addItem(cdsTpReceita->RowValue(r, 0).toString());
    // Both an empty value and a type that is no longer registered end at index -1, which shows no
    // selection. With types A, B and C and "B" as the current one, findText gives 1.
    cbxTpReceita->setCurrentIndex(atual.isEmpty() ? -1 : cbxTpReceita->findText(atual));
}

// The returned text starts with " and ", so the caller's query needs a where clause already. For
// users other than the administrator it holds one "?", and the caller must add ListaAlmoxarifados
// to the parameters under that same condition.
QString TfrmDistribMedic::filtroAlmoxarifados(const QString& coluna) const
{
    // The administrator sees every warehouse; other users those allowed to them.
    if (TFuncaoGeral::UsuarioMaster()) return QString();
    return QStringLiteral(" and ") + coluna + QStringLiteral(" in (select out_int from f_retorna_lista(?))");
}

void TfrmDistribMedic::abreLista()
{
    // The "1 = 1" condition lets each optional filter be appended with " and ", whichever of them
    // apply.
    QString sql = QStringLiteral(
        "select d.COD, d.CODPA, d.DATA, d.ALMO, d.CODPRO, d.TPRECEITA, d.MEDICO, d.USU, d.EXC, d.RLBK, d.DTM, d.DTALT, "
        "d.NRRECEITA, d.NMMEDICO, d.HORA, d.OBS, d.TPREC1_COD, d.TPREC2_COD, d.TPREC3_COD, d.NROREC1, d.NROREC2, "
        "d.NROREC3, d.ABATE, d.COD_MED_FORA_MUNIC, d.CID10 from DISTRIB d where 1 = 1");
    // Parameters are positional, so they must be added in the order their "?" marks enter the
    // text: first the warehouses, then the date.
    QVariantList params;
    sql += filtroAlmoxarifados(QStringLiteral("d.ALMO"));
    if (!TFuncaoGeral::UsuarioMaster()) params << TAjusteComum::ListaAlmoxarifados();
    if (ListaCompleta != 2) {
        // The comparison is strict. With DistrConsulta at 30, a document dated exactly 30 days
        // before the session is left out and one 29 days old is shown. ListaCompleta at 2 drops
        // this limit.
        sql += QStringLiteral(" and d.DATA > ?");
        params << (dmGeral ? dmGeral->DataSessao : QDate::currentDate()).addDays(-DistrConsulta);
    }
    // Oldest first: Last() relies on this to reach the newest document, and btnFirstClick to reach
    // the oldest.
    sql += QStringLiteral(" order by d.DATA, d.COD");
    cdsDistrMedic->Close();
    cdsDistrMedic->CommandText = sql;
    cdsDistrMedic->UpdateTableName = QStringLiteral("DISTRIB");
    cdsDistrMedic->SetParams(params);
    cdsDistrMedic->Open();
    cdsDistrMedic->SetKeyFields({QStringLiteral("COD")});
}

void TfrmDistribMedic::abreItens()
{
    // Reopens the items for the header row that is current, so COD must be set beforehand.
    // Unapplied item changes belong to the old result set, so this must not run while they still
    // matter.
    cdsItens->Close();
    cdsItens->CommandText = QStringLiteral(
        "select d2.CODDISTR, d2.CODMED, m.NOMEABR, d2.LOTE, d2.VALID, d2.QTD, d2.DIAS, d2.EXC, d2.USU, d2.ALMO, m.MIP "
        "from DISTRIB2 d2 left join MEDIC m on m.COD = d2.CODMED where d2.CODDISTR = ? order by d2.COD_DISTRIB2");
    cdsItens->UpdateTableName = QStringLiteral("DISTRIB2");
    const TField* cod = cdsDistrMedic->Active() ? cdsDistrMedic->FindField(QStringLiteral("COD")) : nullptr;
    // With no header row, or a null COD, the code -1 is used. The query then opens with its
    // columns but without items, and the rest of the code needs no special case for a closed
    // dataset.
    cdsItens->SetParams({cod && !cdsDistrMedic->IsEmpty() && !cod->IsNull() ? cod->Value() : QVariant(qint64(-1))});
    cdsItens->Open();
    cdsItens->SetKeyFields({QStringLiteral("CODDISTR"), QStringLiteral("CODMED"), QStringLiteral("LOTE"),
                            QStringLiteral("VALID"), QStringLiteral("EXC")});
    // These two columns come from the joined MEDIC table, not from DISTRIB2. They are taken out of
    // the updates, since a write to DISTRIB2 that named them would fail.
    for (const char* f : {"NOMEABR", "MIP"}) {
        TField* campo = cdsItens->FieldByName(QLatin1String(f));
        campo->InUpdate = false;
        campo->Origin.clear();
    }
    cdsItens->FieldByName(QStringLiteral("CODMED"))->DisplayLabel = QStringLiteral("Código");
    cdsItens->FieldByName(QStringLiteral("NOMEABR"))->DisplayLabel = QStringLiteral("Medicamento");
    cdsItens->FieldByName(QStringLiteral("LOTE"))->DisplayLabel = QStringLiteral("Lote");
    cdsItens->FieldByName(QStringLiteral("VALID"))->DisplayLabel = QStringLiteral("Validade");
    cdsItens->FieldByName(QStringLiteral("QTD"))->DisplayLabel = QStringLiteral("Quant.");
    cdsItens->FieldByName(QStringLiteral("DIAS"))->DisplayLabel = QStringLiteral("Dias");
    // The model is made once, on the first opening, and stays tied to cdsItens. Later calls only
    // reopen that same dataset.
    if (!dsItens) {
        dsItens = new TDataSetModel(cdsItens, this);
        dsItens->SetColumns({QStringLiteral("CODMED"), QStringLiteral("NOMEABR"), QStringLiteral("LOTE"),
                             QStringLiteral("VALID"), QStringLiteral("QTD"), QStringLiteral("DIAS"), QStringLiteral("MIP")});
        dbgItens->setModel(dsItens);
    }
}

// ---------------------------------------------------------------- browsing

void TfrmDistribMedic::cdsDistrMedicAfterScroll()
{
    // Refreshes everything on screen that depends on the current document. The exit handlers are
    // reused to turn the stored codes into names, so they must also work when no field was
    // actually left.
    const bool novo = cdsDistrMedic->State() == TDataSetState::dsInsert;
    // Keeps the date as it was loaded, which btnExcluirClick passes to the competence lock. A new
    // or missing document has no stored date, so the text stays empty.
    DataCarregada = novo || cdsDistrMedic->IsEmpty()
        ? QString()
        : cdsDistrMedic->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    dbedtCodPacExit();
    mostraAlmoxarifado();
    dbedtCodMedicoForaExit();
    dbedtCodServExit();
    MostraCID();
    // The items are reopened before HabilitaEdicao runs below, because that method looks at
    // whether cdsItens is empty.
    abreItens();
    btnExcluir->setEnabled(!SomenteLeitura && !novo && !cdsDistrMedic->IsEmpty());
    mostraFAA();
    HabilitaEdicao(novo);
}

void TfrmDistribMedic::mostraFAA()
{
    edtNroFAA->clear();
    if (!cdsFaaDistrib->Active() || cdsDistrMedic->IsEmpty()) return;
    const QVariant cod = cdsDistrMedic->FieldByName(QStringLiteral("COD"))->Value();
    // Finds the link by position, DISTRIB_COD in column 2, and shows ATEND_COD from column 1. The
    // null test is needed because a null code converts to 0 and could match a row without a
    // document. The first match wins.
    for (int r = 0; r < cdsFaaDistrib->RecordCount(); ++r)
        if (cdsFaaDistrib->RowValue(r, 2).toLongLong() == cod.toLongLong() && !cod.isNull()) {
            edtNroFAA->setText(cdsFaaDistrib->RowValue(r, 1).toString());
            return;
        }
}

void TfrmDistribMedic::mostraAlmoxarifado()
{
    edtNomeAlmox->clear();
    if (cdsDistrMedic->IsEmpty()) return;
    const QString almo = cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsString();
    if (almo.isEmpty()) return;
    // The name is looked up on the main connection. A warehouse code with no row yields an empty
    // text through texto.
    edtNomeAlmox->setText(texto(Conexao()->selectValue(
        QStringLiteral("select nome_almoxarifado from almoxarifados where codi_almoxarifado = ?"), {almo.toLongLong()})));
}

// Opens or locks the entry controls as one group. Save and delete are not part of it; their state
// is set by the callers.
void TfrmDistribMedic::HabilitaEdicao(bool novo)
{
    // A saved document that has items is locked, since its stock has already moved. One saved
    // without items can still be edited.
    const bool pode = novo || cdsItens->IsEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{btnMais, btnMenos, dbedtCodServ, spbtnPesqServ, spbtnCriaServ,
                                                      dbedtCodMedicoFora, spbtnPesqMedicoFora, spbtnCriaMedicoFora, btnFAA,
                                                      dbedtCodPac, spbtnPesqPac, spbtnCriaPac, spbtnCadSimplPac,
                                                      dbedtNrReceita, cbxTpReceita, dbedtData, edtCodMedic})
        w->setEnabled(pode);
    const QString dica = pode ? QString()
                              : QStringLiteral("Não é possível editar os medicamentos de uma dietribuição já gravada.");
    btnMais->setToolTip(dica);
    btnMenos->setToolTip(dica);
}

void TfrmDistribMedic::btnFirstClick()
{
    // A false result can mean nothing to save, a "no" answer or a refused save. The dataset state
    // separates them: a blank or declined document has been cancelled by now, while one that
    // failed validation is still being edited and must stay on screen.
    if (!SalvaPendencias(true) && TFuncaoGeral::EmEdicao(cdsDistrMedic)) return;
    if (TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Cancel();
    if (ListaCompleta == 0) {
        // ListaCompleta is 0 before the question, 1 once it was asked and 2 when the user
        // accepted. It is set to 1 first, so a "no" is remembered and the question appears only
        // once per window.
        ListaCompleta = 1;
        if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                             QStringLiteral("Atualmente estão sendo mostrados apenas os últimos lançamentos.")
                                 + QStringLiteral("\r\n\r\n")
                                 + QStringLiteral(" Deseja mostrar TODOS lançamentos ? Esta opção pode ser demorada."),
                             mbYes | mbNo, mbNo)
            == mbYes) {
            ListaCompleta = 2;
            abreLista();
        }
    }
    cdsDistrMedic->First();
    TFuncaoGeral::MostraPosicaoRegistro(btnPrior, btnNext, cdsDistrMedic);
}

void TfrmDistribMedic::navega(const QString& letra)
{
    // A new dispensing dropped on the way uncovers the saved one it stood on:
    // that one is shown even when the list did not move (the first of the
    // list with "<", the last with ">").
    const bool novo = cdsDistrMedic->State() == TDataSetState::dsInsert;
    // If the counter is unchanged after the move, AfterScroll did not fire and the screen still
    // shows the dropped document's fields. The refresh is then called by hand.
    const int rolagens = m_rolagens;
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsDistrMedic, letra, true);
    if (novo && rolagens == m_rolagens && cdsDistrMedic->State() == TDataSetState::dsBrowse && !cdsDistrMedic->IsEmpty())
        cdsDistrMedicAfterScroll();
}

void TfrmDistribMedic::btnPriorClick() { navega(QStringLiteral("P")); }
void TfrmDistribMedic::btnNextClick() { navega(QStringLiteral("N")); }
void TfrmDistribMedic::btnLastClick() { navega(QStringLiteral("L")); }
void TfrmDistribMedic::btnFecharClick() { fechaJanela(); }

void TfrmDistribMedic::spbtnPesqCodClick()
{
    try {
        // The result is ignored on purpose of the flow below: the search opens whether or not the
        // document was saved, and what is still being edited is cancelled only once another
        // document is chosen.
        SalvaPendencias(true);
    } catch (const EAbort&) {
    }
    QString sql = QStringLiteral("Select d.cod, d.data, p.nome_pacientes from pacientes p, distrib d "
                                 "where p.codi_pacientes = d.codpa");
    sql += filtroAlmoxarifados(QStringLiteral("d.almo"));
    QVariantList params;
    if (!TFuncaoGeral::UsuarioMaster()) params << TAjusteComum::ListaAlmoxarifados();
    // Uses the same warehouse and period filters as abreLista, so the documents offered are ones
    // the loaded list should hold and Locate can reach.
    if (ListaCompleta != 2) {
        sql += QStringLiteral(" and d.data > ?");
        params << (dmGeral ? dmGeral->DataSessao : QDate::currentDate()).addDays(-DistrConsulta);
    }
    sql += QStringLiteral(" order by d.data desc, p.nome_pacientes, d.cod");
    // The search runs the text as it stands: the values go in as literals
    // built from the session's own lists and dates, never from typed text.
    for (const QVariant& p : params) {
        // Each pass replaces the first "?" still in the text, so the values must be in the order
        // of the marks. With both filters on, the first pass puts in the warehouse list and the
        // second the date.
        const int i = sql.indexOf(QLatin1Char('?'));
        const QString literal = p.typeId() == QMetaType::QDate
            ? TFuncaoGeral::DataSQL(p.toDate().toString(QStringLiteral("dd/MM/yyyy")))
            : TFuncaoGeral::TextoSQL(p.toString());
        sql.replace(i, 1, literal);
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Distrib."), QStringLiteral("C"), 90);
    pesquisa.AdicionaColuna(QStringLiteral("data"), QStringLiteral("Data"), QString(), 65);
    pesquisa.AdicionaColuna(QStringLiteral("nome_pacientes"), QStringLiteral("Paciente"), QString(), 220);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("Distribuição"), QStringLiteral("cod"),
                                          QStringLiteral("nome_pacientes"), sql, false);
    // An empty code means the search was closed without a choice; the document on screen stays as
    // it is.
    if (cod.isEmpty()) return;
    cdsDistrMedic->Cancel();
    if (!cdsDistrMedic->Locate(QStringLiteral("COD"), cod.toLongLong()))
        TFuncaoGeral::Mensagem(QStringLiteral("Distribuição não encontrada"));
    HabilitaEdicao(false);
}

void TfrmDistribMedic::dbedtCodigoEnter()
{
    if (!cdsDistrMedic->Active()) return;
    // State and code are noted on entry because the field is bound to COD, and typing in it can
    // change the current record. dbedtCodigoExit compares with them and hands them to SaidaCodigo.
    m_estadoCodigo = cdsDistrMedic->State();
    m_codigoEntrada = cdsDistrMedic->IsEmpty() ? QString() : cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsString();
}

void TfrmDistribMedic::dbedtCodigoExit()
{
    if (!cdsDistrMedic->Active() || SomenteLeitura) return;
    // Passing through the field without changing it does nothing. Without this test, tabbing over
    // the code of an open document could lead to a search or a new one.
    if (dbedtCodigo->text() == m_codigoEntrada) return;
    const QString codigo = TFuncaoConfig::SaidaCodigo(cdsDistrMedic, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
    if (cdsDistrMedic->Locate(QStringLiteral("COD"), codigo.toLongLong())) return;
    // Reached when the code is not in the loaded list. The table is asked directly only to tell
    // the user when the document belongs to another warehouse; in each case the window goes on to
    // a new document.
    const QVariant almo = Conexao()->selectValue(QStringLiteral("select almo from distrib where cod = ?"), {codigo.toLongLong()});
    if (almo.isValid() && dmConexao && almo.toString() != dmConexao->CodigoAlmoxarifado)
        TFuncaoGeral::Mensagem(QStringLiteral("Esta distribuição pertence ao Almoxarifado ") + almo.toString());
    NovaDistribuicao();
}

// ---------------------------------------------------------------- new document

void TfrmDistribMedic::NovaDistribuicao()
{
    if (SomenteLeitura || !cdsDistrMedic->Active()) return;
    // Cancel drops the record still being edited, and CancelUpdates the changes already posted but
    // not applied. Both are needed to start from a clean dataset.
    if (TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Cancel();
    cdsDistrMedic->CancelUpdates();
    cbxTpReceita->setCurrentIndex(cbxTpReceita->count() > 0 ? 0 : -1);
    cdsDistrMedic->Append();
    // A provisional code, shown while the document is typed. SalvaPendencias replaces it with the
    // value it takes from the generator at the moment of saving.
    cdsDistrMedic->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("DISTRIB"), false));
    cdsDistrMedic->SetValue(QStringLiteral("ALMO"), dmConexao ? dmConexao->CodigoAlmoxarifado.toLongLong() : 0);
    cdsDistrMedic->SetValue(QStringLiteral("DATA"), dmGeral ? dmGeral->DataSessao : QDate::currentDate());
    // The first type in the ORDEM sequence, which agrees with index 0 chosen in the combo above.
    // With no types registered the field stays null and the combo empty.
    if (cdsTpReceita->RecordCount() > 0) cdsDistrMedic->SetValue(QStringLiteral("TPRECEITA"), cdsTpReceita->RowValue(0, 0));
    cdsDistrMedic->SetValue(QStringLiteral("EXC"), 0);
    cdsDistrMedic->SetValue(QStringLiteral("USU"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    DataCarregada.clear();
    // Comes after COD is set, since abreItens takes its parameter from the current header.
    abreItens();
    HabilitaEdicao(true);
    btnExcluir->setEnabled(false);
    mostraAlmoxarifado();
    LimpaEntradaItem();
    // These fields are not bound to the dataset, so appending a record does not empty them. A new
    // display field for the patient or the professional belongs in this list too.
    for (QLineEdit* e : {edtNomePac, edtNascimento, edtIdade, edtFone, edtCelular, edtRG, edtBairro, edtCNS, edtPeso,
                         edtAltura, edtNomeServ, edtNomeMedicoFora, edtDescrCID, edtNroFAA})
        e->clear();
    cdsProfissional->Close();
    // Typing starts at the prescription type. When the combo gains the focus, eventFilter reads
    // the types again, and the value set above keeps the choice.
    cbxTpReceita->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- save

bool TfrmDistribMedic::semAlteracaoPendente()
{
    // Tells whether the document can be left without a question. It also has an effect: a new
    // document with nothing worth keeping is cancelled here, so callers may find the dataset back
    // in browse state.
    if (SomenteLeitura) return true;
    // Any child dataset with unapplied changes counts as pending. The header is left out because
    // it needs the finer test below, and tag 3 marks the lookups.
    for (TClientDataSet* ds : findChildren<TClientDataSet*>()) {
        if (ds == cdsDistrMedic || ds->Tag == 3) continue;
        if (ds->ChangeCount() > 0) return false;
    }
    const TDataSetState estado = cdsDistrMedic->State();
    if (estado == TDataSetState::dsEdit) return false;
    // The open insert counts as one change by itself and is taken off. A fresh document gives 1 -
    // 1 = 0, nothing pending; with one earlier posted change it gives 2 - 1 = 1, which is pending.
    if (cdsDistrMedic->ChangeCount() - (estado == TDataSetState::dsInsert ? 1 : 0) > 0) return false;
    if (estado == TDataSetState::dsInsert) {
        // The patient code decides: a new header without one is treated as blank and dropped.
        // Items already added were caught by the loop above.
        if (!cdsDistrMedic->FieldByName(QStringLiteral("CODPA"))->AsString().isEmpty()) return false;
        cdsDistrMedic->Cancel();
    }
    return true;
}

// Returns true only when the document was written. False covers nothing to save, a declined
// question, a failed check and a failed write, so callers that need the difference look at the
// dataset state.
bool TfrmDistribMedic::SalvaPendencias(bool Pergunta)
{
    if (!cdsDistrMedic->Active()) return false;
    // 1.
    if (semAlteracaoPendente() && edtNroFAA->text().trimmed().isEmpty()) return false;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Declining the save discards the pending changes of all three datasets, so items or links
        // cannot leak into the next document.
        cdsDistrMedic->Cancel();
        cdsDistrMedic->CancelUpdates();
        cdsItens->CancelUpdates();
        cdsFaaDistrib->CancelUpdates();
        return false;
    }
    // The warehouse of the document and of its items is the user's.
    QVariantList almoxarifados{cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->Value()};
    // The item rows are checked along with the header, so a row that carries another warehouse
    // also stops the save.
    almoxarifados << TelaEstoque::valoresDaColuna(cdsItens, QStringLiteral("ALMO"));
    if (!TelaEstoque::confereAlmoxarifados(almoxarifados, dbedtCodAlmox)) return false;
    // 3.
    if (!ValidaDistribuicao()) return false;
    // 5. The final key is taken now; the items follow it.
    const bool novo = cdsDistrMedic->State() == TDataSetState::dsInsert
        || cdsDistrMedic->UpdateStatus() == TUpdateStatus::usInserted;
    // New covers two cases: a record still being inserted, and one already posted by an earlier
    // save that failed. The second is in browse state, and only its usInserted status shows it was
    // never stored.
    if (novo) {
        // Taken only after validation, so a refused document does not use up a number. A retry
        // after a failed write takes another one.
        const qint64 codigo = TFuncaoGeral::ValorGenerator(QStringLiteral("DISTRIB"), true);
        // On a retry the header was already posted, so it has to be put back in edit before COD
        // can change.
        if (!TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Edit();
        cdsDistrMedic->SetValue(QStringLiteral("COD"), codigo);
        // Keeps header and items together. If the provisional code was 120 and the generator gives
        // 123, COD and the CODDISTR of the items both become 123. Skipping this would leave the
        // items pointing at the provisional code.
        TFuncaoGeral::PropagaCodigo(cdsItens, QStringLiteral("CODDISTR"), QString(), QString::number(codigo));
    }
    // 6.
    GravaVinculoFAA();
    // 7. to 9.
    cdsDistrMedic->CheckBrowseMode();
    // Kept in a local so both error branches can name the document in the log.
    const QString codigo = cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsString();
    try {
        if (!TGravaDistribuicao::Grava(Conexao2(), cdsDistrMedic, cdsItens, cdsFaaDistrib, novo)) return false;
    } catch (const EAbort&) {
        // Another workstation held the balance for longer than the lock
        // timeout: the two-users text was shown; the document stays.
        TdmConexao* c = dmConexao;
        if (c) c->GravaLogExcecao(QStringLiteral("DISTRIBUICAO_MEDICAMENTOS"),
                                  QStringLiteral("Codigo distribuição: ") + codigo + QStringLiteral("\r\n")
                                      + TGravaDistribuicao::MensagemDoisUsuarios);
        RestauraDistribuicao();
        return false;
    } catch (const std::exception& e) {
        // 10. Logged first, in a transaction of its own; the document stays
        // on screen unsaved whatever the error.
        if (dmConexao)
            dmConexao->GravaLogExcecao(QStringLiteral("DISTRIBUICAO_MEDICAMENTOS"),
                                       QStringLiteral("Codigo distribuição: ") + codigo + QStringLiteral("\r\n")
                                           + TEstoqueErros::Texto(e));
        TEstoqueErros::MostraErroGravacao(e, TGravaDistribuicao::MensagemDoisUsuarios,
                                          QStringLiteral("Não foi possível gravar a distribuição. \r\nErro: "));
        RestauraDistribuicao();
        return false;
    }
    // The stored date is now the one on screen, so the competence lock of a later deletion has to
    // use it.
    DataCarregada = cdsDistrMedic->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    HabilitaEdicao(false);
    btnExcluir->setEnabled(!SomenteLeitura);
    return true;
}

// Called only after a failed write. It reopens the controls and fills the names again from the
// codes, without reopening the items: abreItens would discard the rows the user typed.
void TfrmDistribMedic::RestauraDistribuicao()
{
    // The rolled back document is still whole in the datasets (every pending
    // change is kept): it is shown again as it was typed, unsaved; the next
    // save takes a new key.
    HabilitaEdicao(true);
    btnExcluir->setEnabled(false);
    const QString paciente = dbedtCodPac->text();
    if (!paciente.isEmpty()) {
        // The patient's exit handler runs with Abrindo set, the same condition it meets during
        // FormShow. The previous value is put back rather than false, in case this runs while the
        // flag is already on.
        const bool abrindo = Abrindo;
        Abrindo = true;
        dbedtCodPacExit();
        Abrindo = abrindo;
    }
    dbedtCodServExit();
    dbedtCodMedicoForaExit();
    mostraAlmoxarifado();
}

// Replaces the document's FAA link: pending or stored rows for this COD are removed, then one is
// added if a number is shown. It must run after COD has its final value, and the rows reach the
// database only in Grava, with the document.
void TfrmDistribMedic::GravaVinculoFAA()
{
    if (!cdsFaaDistrib->Active() || ExigirConvenioFAA != QLatin1String("S")) return;
    const qint64 cod = cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // Goes from the last row to the first, because deleting a row shifts those after it and a
    // forward loop would skip one.
    for (int r = cdsFaaDistrib->RecordCount() - 1; r >= 0; --r)
        if (cdsFaaDistrib->RowValue(r, 2).toLongLong() == cod) {
            // RowValue counts rows from 0 and SetRecNo from 1, hence the + 1.
            cdsFaaDistrib->SetRecNo(r + 1);
            cdsFaaDistrib->Delete();
        }
    const QString faa = edtNroFAA->text().trimmed();
    // With no FAA number the method ends after the removal, which is how an emptied field clears
    // the link.
    if (faa.isEmpty()) return;
    // Keys of the link rows: the next free one, past those not saved yet.
    qint64 proximo = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FAA_DISTRIB"), QStringLiteral("COD"));
    // Unsaved rows may already hold the code the table would offer next. If the table gives 51 and
    // a pending row has 51, the result is max(51, 51 + 1) = 52.
    for (int r = 0; r < cdsFaaDistrib->RecordCount(); ++r)
        proximo = std::max(proximo, cdsFaaDistrib->RowValue(r, 0).toLongLong() + 1);
    cdsFaaDistrib->Append();
    cdsFaaDistrib->SetValue(QStringLiteral("COD"), proximo);
    cdsFaaDistrib->SetValue(QStringLiteral("ATEND_COD"), faa.toLongLong());
    cdsFaaDistrib->SetValue(QStringLiteral("DISTRIB_COD"), cod);
    cdsFaaDistrib->SetValue(QStringLiteral("DTALT"), dmGeral ? dmGeral->DataSessao : QDate::currentDate());
    cdsFaaDistrib->Post();
}

// Saves, prints if asked, and moves on to a new document. Printing has to come before
// NovaDistribuicao, which replaces the document on screen.
void TfrmDistribMedic::btnGravarClick()
{
    // Pressing F4 or a shortcut does not move the focus by itself. Moving it to the button makes
    // the current field lose focus, so its exit handler runs before the data is checked.
    if (QWidget* w = focusWidget()) {
        // The control being typed in is left first (its exit runs).
        if (w != btnGravar) btnGravar->setFocus(Qt::OtherFocusReason);
    }
    // Marks that the save comes from the button. The destructor below clears it on each exit,
    // including the early return when nothing was saved.
    GravandoPeloBotao = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{GravandoPeloBotao};
    const bool gravou = TelaEstoque::salvaDocumento(this);
    if (!gravou) return;
    if (ChkImprimiDistrib->isChecked()) {
        // With Distrib_Quick at "S" the short receipt is printed, otherwise the one-copy print.
        if (DistribQuick == QLatin1String("S")) btnComprovClick();
        else btn1ViaClick();
    }
    NovaDistribuicao();
}

void TfrmDistribMedic::btnCancelarClick()
{
    // Drops the edits and the unapplied changes of header, items and link, then starts a new
    // document. btnExcluirClick also ends here, whether the deletion worked or failed.
    TFuncaoConfig::CancelaTodos();
    cdsDistrMedic->Cancel();
    cdsDistrMedic->CancelUpdates();
    cdsItens->CancelUpdates();
    cdsFaaDistrib->CancelUpdates();
    NovaDistribuicao();
}

// ---------------------------------------------------------------- deletion

void TfrmDistribMedic::btnExcluirClick()
{
    // A document still being inserted has nothing stored to delete; it is dropped with the cancel
    // button instead.
    if (cdsDistrMedic->IsEmpty() || cdsDistrMedic->State() == TDataSetState::dsInsert) return;
    const QDate data = cdsDistrMedic->FieldByName(QStringLiteral("DATA"))->AsDate();
    // Age is measured from the session date, not the workstation clock, when dmGeral exists. With
    // DistrExclui at 3, a document 3 days old can still be deleted and one 4 days old is refused.
    const QDate hoje = dmGeral ? dmGeral->DataSessao : QDate::currentDate();
    // 1.
    if (data < hoje.addDays(-DistrExclui)) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Distribuição só pode ser excluída até ") + QString::number(DistrExclui)
                                   + QStringLiteral(" dias após ter sido feita"),
                               dbedtData);
        return;
    }
    // 2.
    if (TFuncaoLocal::CompetenciaBloqueada(DataCarregada, true)) return;
    // True means the user backed out of the confirmation.
    if (TFuncaoGeral::CancelaExclusao()) return;
    const qint64 cod = cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // 3.
    if (!Conexao2().selectValue(QStringLiteral("select 1 from distrib where cod = ?"), {cod}).isValid()) {
        // The list was loaded earlier, so the row may have gone in the meantime. The table is
        // checked just before the deletion to give a clear message instead of a failed procedure.
        TFuncaoGeral::Mensagem(QStringLiteral("Atenção esta distribuição já foi excluida por outro usuário."
                                              "Reabra o formulário para atualizar os dados"));
        return;
    }
    // 4. A balance another workstation holds is waited for and the deletion
    // written again, as a save is.
    const QString doisUsuarios = QStringLiteral("Não foi possível excluir a distribuição. \r\nDois usuários tentaram "
                                                "atualizar o saldo do mesmo medicamento.\r\nTente excluir novamente.");
    if (!TEstoqueErros::Exclui(
            Conexao2(),
            [&](DbTransaction& tr) {
                // The procedure does the whole deletion and answers with a status. The text is
                // trimmed because a fixed-length database column can come back padded with spaces.
                const QString status =
                    tr.selectValue(QStringLiteral("execute procedure pr_del_distrib(?)"), {cod}).toString().trimmed();
                // An "N" is turned into an exception so the helper treats the deletion as failed.
                // Any other answer counts as success.
                if (status == QLatin1String("N")) throw std::runtime_error("Erro ao excluir distribuição.");
            },
            doisUsuarios, windowTitle())) {
        // 5.
        btnCancelarClick();
        return;
    }
    // The deleted document is still in the loaded list, so the list is read again before the
    // window goes on to a new document.
    abreLista();
    TFuncaoGeral::Mensagem(QStringLiteral("Distribuição [") + QString::number(cod) + QStringLiteral("] excluída com sucesso"));
    // 6.
    btnCancelarClick();
}

// ---------------------------------------------------------------- FAA link

void TfrmDistribMedic::btnFAAClick()
{
    const QString paciente = dbedtCodPac->text().trimmed();
    if (paciente.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha um Paciente para continuar."), dbedtCodPac);
        return;
    }
    try {
        TfrmPesq_Generica escolha;
        escolha.AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Cód. FAA"), QStringLiteral("C"), 70);
        escolha.AdicionaColuna(QStringLiteral("MOT"), QStringLiteral("Descrição"), QString(), 200);
        escolha.AdicionaColuna(QStringLiteral("DATA"), QStringLiteral("Data Cadastro"), QString(), 80);
        escolha.AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Convênio"), QString(), 150);
        // Offers only attendances of this patient that have an agreement, newest first. The age is
        // counted in days up to the database's current date, limit included: with FaaVincDistrib
        // at 5, one from 5 days ago appears and one from 6 days ago does not.
        const QString sql =
            QStringLiteral("select a.COD, a.MOT, a.DATA, c.NOME from ATENDNOVO a join CONVENIOS c on c.COD = a.CONVENIO_COD "
                           "where a.PAC = %1 and a.CONVENIO_COD is not null and datediff(day from a.DATA to current_date) <= %2 "
                           "order by a.DATA desc")
                .arg(TFuncaoGeral::InteiroSQL(paciente))
                .arg(FaaVincDistrib);
        const QString cod = escolha.Pesquisa(QStringLiteral("FAA por Paciente"), QStringLiteral("COD"), QStringLiteral("MOT"),
                                             sql, false);
        // The choice is only shown on screen. GravaVinculoFAA turns it into a link row at the next
        // save, and until then a filled number makes SalvaPendencias treat the document as
        // pending.
        if (!cod.isEmpty()) edtNroFAA->setText(cod);
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- other windows

void TfrmDistribMedic::btnProgramasClick()
{
    if (dbedtCodPac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do Paciente não preenchido"), dbedtCodPac);
        return;
    }
    // The patient is handed over through this shared text, so it must be set before the window
    // opens. Patient 45 gives "DIS-45".
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("DIS-") + dbedtCodPac->text().trimmed();
    TFuncaoConfig::AbreForm(QStringLiteral("frmProgramaPac"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

void TfrmDistribMedic::AbreCadastroPaciente(bool completo)
{
    // The register hands the saved patient back (CODPA and dbedtCodPacExit).
    TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), completo, TRet_Pac::OrigemDistribuicao, cdsDistrMedic);
}

void TfrmDistribMedic::btnHistoricoClick()
{
    // Opens without requiring or passing a patient, unlike btnProgramasClick.
    TFuncaoConfig::AbreForm(QStringLiteral("frmHistoricoPaciente"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

/*
 * Edits complaints together with the actions taken on them, and gives access to their photos and
 * printed receipts. The constructor builds the screen and then connects it; FormShow opens the
 * data and, unless the form is read-only, starts a blank complaint. Changes gather in cdsDenuncia
 * and cdsProvidencia until SalvaPendencias checks them and aplica writes both together. AposMover
 * refreshes the controls that no field feeds, with m_movendo raised so that the refresh isn't
 * taken for an edit. Alterado notes changes in controls whose value reaches the data set only at
 * saving.
 */
#include "Vigil2.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFotosDenuncia.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UVigilancia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QAbstractItemView>
#include <QStringListModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmDenuncia);

namespace {
// Table and key names shared by the code proposal, the key conflict test and the retry at saving.
// The SQL texts of the form spell the same names out, so a rename has to be made there too.
const QString kTabela = QStringLiteral("DENUNCIA");
const QString kChave = QStringLiteral("COD");
// Follows the dmConexao pointer without testing it, so the connection module must exist before any
// query of this form runs.
DbConnection& conexao() { return dmConexao->SQLConexao; }

// Turns the text of a date box into a date. The format wants two-digit day and month and a
// four-digit year: "05/03/2024" is accepted, while "05/03/24", "31/02/2024" and the bare "//" of
// an empty mask give an invalid date, which the callers test with isValid().
QDate textoData(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
} // namespace

// The order matters: conecta binds and connects the controls that montaTela creates, so it can't
// run first.
TfrmDenuncia::TfrmDenuncia(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmDenuncia"));
    setWindowTitle(QStringLiteral("Cadastro de Denuncias"));
    cdsDenuncia = new TClientDataSet(this, QStringLiteral("cdsDenuncia"));
    // The form loads the whole table in code order. The search by code later locates its row in
    // this set and doesn't query again.
    cdsDenuncia->CommandText = QStringLiteral("Select * from Denuncia order by cod");
    cdsDenuncia->SetKeyFields({kChave});
    cdsProvidencia = new TClientDataSet(this, QStringLiteral("cdsProvidencia"));
    // The parameter is the code of the complaint on screen. abreProvidencias sets it each time, so
    // this data set isn't opened anywhere else.
    cdsProvidencia->CommandText = QStringLiteral("Select * from providencia where denuncia = ? order by data");
    montaTela();
    conecta();
}

// Creates the controls, their layouts and the Tab order, and touches no data. The member pointers
// get their values here, so nothing may use them earlier.
void TfrmDenuncia::montaTela()
{
    auto* grpCadastro = new QGroupBox(QStringLiteral("  Cadastro  "), this);
    dbedtCodigo = componente<QLineEdit>(grpCadastro, "dbedtCodigo");
    // Code and year are filled by NovaDenuncia and are not typed. The boxes still take the focus,
    // because F2 in either of them opens the search for a complaint.
    dbedtCodigo->setReadOnly(true);
    dbedtAno = componente<QLineEdit>(grpCadastro, "dbedtAno");
    dbedtAno->setReadOnly(true);
    dbedtData = componente<QLineEdit>(grpCadastro, "dbedtData");
    edtDiaSemana = componente<QLineEdit>(grpCadastro, "edtDiaSemana");
    edtDiaSemana->setAccessibleName(QStringLiteral("Dia da semana"));
    edtDiaSemana->setReadOnly(true);
    // The weekday is worked out from the date and belongs to no field, so the focus skips it.
    edtDiaSemana->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* e : {dbedtCodigo, dbedtAno, dbedtData, edtDiaSemana}) e->setMaximumWidth(90);
    cboNatureza = componente<QComboBox>(grpCadastro, "cboNatureza");
    cboReclamacao = componente<QComboBox>(grpCadastro, "cboReclamacao");
    cboHorario = componente<QComboBox>(grpCadastro, "cboHorario");
    // The first entry is blank so that the user can leave the inspection time unset or clear it
    // again.
    cboHorario->addItems({QString(), QStringLiteral("Manhã"), QStringLiteral("Tarde"), QStringLiteral("Noite")});
    // Builds the four controls of one person or establishment: code, search, create and name. The
    // pointers come as references because the lambda assigns the form's members through them;
    // passed by value, the members would stay unset.
    auto pessoa = [&](const char* cod, const char* pesq, const char* cria, const char* nome, QLineEdit*& eCod,
                      QToolButton*& bPesq, QToolButton*& bCria, QLineEdit*& eNome) {
        eCod = componente<QLineEdit>(grpCadastro, cod);
        eCod->setMaximumWidth(90);
        Vigilancia::SoDigitos(eCod, 12);
        bPesq = Vigilancia::BotaoPesquisa(grpCadastro, pesq, QStringLiteral("..."));
        bCria = Vigilancia::BotaoPesquisa(grpCadastro, cria, QStringLiteral("+"));
        eNome = componente<QLineEdit>(grpCadastro, nome);
    };
    pessoa("dbedtReclamante", "spbtnPesqReclamante", "spbtnCriaReclamante", "edtNomeReclamante", dbedtReclamante,
           spbtnPesqReclamante, spbtnCriaReclamante, edtNomeReclamante);
    pessoa("dbedtReclamado", "spbtnPesqReclamado", "spbtnCriaReclamado", "edtNomeReclamado", dbedtReclamado,
           spbtnPesqReclamado, spbtnCriaReclamado, edtNomeReclamado);
    pessoa("dbedtEstab", "spbtnPesqEstab", "spbtnCriaEstab", "edtNomeEstab", dbedtEstab, spbtnPesqEstab, spbtnCriaEstab,
           edtNomeEstab);
    pessoa("dbedtFuncionario", "spbtnPesqFuncionario", "spbtnCriaFuncionario", "edtNomeFuncionario", dbedtFuncionario,
           spbtnPesqFuncionario, spbtnCriaFuncionario, edtNomeFuncionario);
    dbedtReclamado->setToolTip(QStringLiteral("Reclamado Pessoa Física (CPF) "));
    dbedtEstab->setToolTip(QStringLiteral("Reclamado Pessoa Jurídica (CNPJ) "));
    // The names of the respondent establishment and of the employee are only shown.
    for (QLineEdit* e : {edtNomeEstab, edtNomeFuncionario}) {
        // For these two the code is the way in. The name boxes of complainant and respondent stay
        // editable, because a typed name there can find or create a patient.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edtNomeReclamante->setAccessibleName(QStringLiteral("Nome do reclamante"));
    edtNomeReclamado->setAccessibleName(QStringLiteral("Nome do reclamado"));
    dbedtEndereco = componente<QLineEdit>(grpCadastro, "dbedtEndereco");
    dbedtReferencia = componente<QLineEdit>(grpCadastro, "dbedtReferencia");
    dbmemReclamacao = componente<QPlainTextEdit>(grpCadastro, "dbmemReclamacao");
    // Without this Tab would insert a tab character in the text and keep the focus in the memo.
    dbmemReclamacao->setTabChangesFocus(true);
    dbmemReclamacao->setMaximumHeight(80);
    chkConcluida = botao<QCheckBox>(grpCadastro, "chkConcluida", QStringLiteral("Concluida"));

    auto* g = new QGridLayout(grpCadastro);
    // Current row of the grid. The lambda puts the label in row l and moves on only after placing
    // the controls beside it: "Código" gets row 0, "Natureza:" row 1, and so on to "Reclamação" in
    // row 8, which leaves row 9 for the check box.
    int l = 0;
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        g->addWidget(rotulo(texto, primeiro, grpCadastro), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        g->addLayout(h, l++, 1);
    };
    // Has to come before the first line is laid out, since that line takes the four button
    // pointers by value.
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    linha(QStringLiteral("Código"), dbedtCodigo,
          {rotulo(QStringLiteral("Ano"), dbedtAno, grpCadastro), dbedtAno, rotulo(QStringLiteral("Data"), dbedtData, grpCadastro),
           dbedtData, edtDiaSemana, btnFirst, btnPrior, btnNext, btnLast});
    linha(QStringLiteral("Natureza:"), cboNatureza,
          {rotulo(QStringLiteral("Reclamação por"), cboReclamacao, grpCadastro), cboReclamacao,
           rotulo(QStringLiteral("Horário vistoria"), cboHorario, grpCadastro), cboHorario});
    linha(QStringLiteral("Reclamante"), dbedtReclamante, {spbtnPesqReclamante, spbtnCriaReclamante, edtNomeReclamante});
    linha(QStringLiteral("Reclamado PF"), dbedtReclamado, {spbtnPesqReclamado, spbtnCriaReclamado, edtNomeReclamado});
    linha(QStringLiteral("Reclamado PJ"), dbedtEstab, {spbtnPesqEstab, spbtnCriaEstab, edtNomeEstab});
    linha(QStringLiteral("Funcionário"), dbedtFuncionario, {spbtnPesqFuncionario, spbtnCriaFuncionario, edtNomeFuncionario});
    linha(QStringLiteral("Endereço"), dbedtEndereco, {});
    linha(QStringLiteral("Referência"), dbedtReferencia, {});
    linha(QStringLiteral("Reclamação"), dbmemReclamacao, {});
    g->addWidget(chkConcluida, l++, 1);

    auto* grpOrgaos = new QGroupBox(QStringLiteral("  Denúncia (O reclamante foi a outros orgãos públicos)  "), this);
    auto* go = new QGridLayout(grpOrgaos);
    // Addresses of the members, so that the loop can create each widget and store it in the right
    // one. Both arrays must keep the same order: index 0 pairs dbedtOrgao1 with dbedtData1.
    QLineEdit** orgaos[] = {&dbedtOrgao1, &dbedtOrgao2, &dbedtOrgao3};
    QLineEdit** datas[] = {&dbedtData1, &dbedtData2, &dbedtData3};
    for (int i = 0; i < 3; ++i) {
        *orgaos[i] = componente<QLineEdit>(grpOrgaos, QStringLiteral("dbedtOrgao%1").arg(i + 1).toLatin1().constData());
        *datas[i] = componente<QLineEdit>(grpOrgaos, QStringLiteral("dbedtData%1").arg(i + 1).toLatin1().constData());
        (*datas[i])->setMaximumWidth(90);
        (*orgaos[i])->setAccessibleName(QStringLiteral("Nome do Órgão %1").arg(i + 1));
        (*datas[i])->setAccessibleName(QStringLiteral("Data %1").arg(i + 1));
        go->addWidget(rotulo(QStringLiteral("Nome do Órgão"), *orgaos[i], grpOrgaos), i, 0);
        go->addWidget(*orgaos[i], i, 1);
        go->addWidget(rotulo(QStringLiteral("Data"), *datas[i], grpOrgaos), i, 2);
        go->addWidget(*datas[i], i, 3);
        // The three rows share their captions: each is announced with its number.
        (*orgaos[i])->setAccessibleName(QStringLiteral("Nome do Órgão %1").arg(i + 1));
        (*datas[i])->setAccessibleName(QStringLiteral("Data %1").arg(i + 1));
    }

    auto* grpProv = new QGroupBox(QStringLiteral("  Providências  "), this);
    edtDataProv = componente<QLineEdit>(grpProv, "edtDataProv");
    edtPrazo = componente<QLineEdit>(grpProv, "edtPrazo");
    for (QLineEdit* e : {edtDataProv, edtPrazo}) {
        // In this mask the digits of day and month are required and those of the year are
        // optional, so a short year can be left in the box. textoData turns it down later.
        e->setInputMask(QStringLiteral("99/99/0000;_"));
        e->setMaximumWidth(90);
    }
    edtProvidencia = componente<QLineEdit>(grpProv, "edtProvidencia");
    edtProvidencia->setMaxLength(1000);
    btnMaisItem = botao<QPushButton>(grpProv, "btnMaisItem", QStringLiteral("Item"));
    btnMaisItem->setToolTip(QStringLiteral("Adicionar providência"));
    btnMaisItem->setAccessibleName(QStringLiteral("Item +"));
    btnMenosItem = botao<QPushButton>(grpProv, "btnMenosItem", QStringLiteral("Item"));
    btnMenosItem->setToolTip(QStringLiteral("Remover providência"));
    btnMenosItem->setAccessibleName(QStringLiteral("Item -"));
    dbgrdProvidencia = componente<QTableView>(grpProv, "dbgrdProvidencia");
    dbgrdProvidencia->setAccessibleName(QStringLiteral("Providências"));
    // Actions are added and removed with the two buttons and not edited in the grid. Selecting one
    // whole row at a time gives btnMenosItemClick a clear record to delete.
    dbgrdProvidencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdProvidencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdProvidencia->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdProvidencia->horizontalHeader()->setStretchLastSection(true);
    dbgrdProvidencia->setMinimumHeight(110);
    auto* gp = new QGridLayout(grpProv);
    gp->addWidget(rotulo(QStringLiteral("Data"), edtDataProv, grpProv), 0, 0);
    gp->addWidget(rotulo(QStringLiteral("Providência"), edtProvidencia, grpProv), 0, 1);
    gp->addWidget(rotulo(QStringLiteral("Prazo"), edtPrazo, grpProv), 0, 2);
    gp->addWidget(edtDataProv, 1, 0);
    gp->addWidget(edtProvidencia, 1, 1);
    gp->addWidget(edtPrazo, 1, 2);
    gp->addWidget(btnMaisItem, 1, 3);
    gp->addWidget(btnMenosItem, 1, 4);
    gp->addWidget(dbgrdProvidencia, 2, 0, 1, 5);

    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    btnComprov = botao<QPushButton>(this, "btnComprov", QStringLiteral("Comprov. "));
    // Makes Qt send customContextMenuRequested on a right click, which conecta answers with the
    // menu of receipt models. With the default policy that signal wouldn't come.
    btnComprov->setContextMenuPolicy(Qt::CustomContextMenu);
    popupComprov = new QMenu(this);
    popupComprov->setObjectName(QStringLiteral("popupComprov"));
    btnFotos = botao<QPushButton>(this, "btnFotos", QStringLiteral("Fotos"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpCadastro);
    principal->addWidget(grpOrgaos);
    principal->addWidget(grpProv);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnComprov, btnFotos, btnFechar}));

    // The order of filling in, which differs from the order on screen: cboHorario sits in the
    // second row but comes after the employee. Searching by button also leads from the employee to
    // that box.
    QWidget* ordem[] = {dbedtData, cboNatureza, cboReclamacao, dbedtReclamante, edtNomeReclamante, dbedtReclamado,
                        edtNomeReclamado, dbedtEstab, dbedtFuncionario, cboHorario, dbedtEndereco, dbedtReferencia,
                        dbmemReclamacao, chkConcluida, dbedtOrgao1, dbedtData1, dbedtOrgao2, dbedtData2, dbedtOrgao3,
                        dbedtData3, edtDataProv, edtProvidencia, edtPrazo, btnMaisItem, btnMenosItem, dbgrdProvidencia};
    // Starts at 1 because each step links a control with the one before it; 26 controls make 25
    // links.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// Ties the controls to the data sets and the signals to the handlers. cboNatureza, cboReclamacao,
// chkConcluida, the weekday and the name boxes are not bound here; AposMover fills them and their
// own handlers or SalvaPendencias carry the values back.
void TfrmDenuncia::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsDenuncia, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtAno, cdsDenuncia, QStringLiteral("ANO"));
    DataBinding::bindEdit(dbedtData, cdsDenuncia, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtReclamante, cdsDenuncia, QStringLiteral("RECLAMANTE"));
    DataBinding::bindEdit(dbedtReclamado, cdsDenuncia, QStringLiteral("RECLAMADO"));
    DataBinding::bindEdit(dbedtEstab, cdsDenuncia, QStringLiteral("ESTAB_COD"));
    DataBinding::bindEdit(dbedtFuncionario, cdsDenuncia, QStringLiteral("FUNCIONARIO"));
    DataBinding::bindEdit(dbedtEndereco, cdsDenuncia, QStringLiteral("ENDERECO"));
    DataBinding::bindEdit(dbedtReferencia, cdsDenuncia, QStringLiteral("REFERENCIA"));
    DataBinding::bindMemo(dbmemReclamacao, cdsDenuncia, QStringLiteral("RECLAMACAO"));
    DataBinding::bindComboBox(cboHorario, cdsDenuncia, QStringLiteral("HORARIO_VISTORIA"), false);
    DataBinding::bindEdit(dbedtOrgao1, cdsDenuncia, QStringLiteral("ORGAO1"));
    DataBinding::bindEdit(dbedtOrgao2, cdsDenuncia, QStringLiteral("ORGAO2"));
    DataBinding::bindEdit(dbedtOrgao3, cdsDenuncia, QStringLiteral("ORGAO3"));
    DataBinding::bindEdit(dbedtData1, cdsDenuncia, QStringLiteral("DATA1"));
    DataBinding::bindEdit(dbedtData2, cdsDenuncia, QStringLiteral("DATA2"));
    DataBinding::bindEdit(dbedtData3, cdsDenuncia, QStringLiteral("DATA3"));
    // The grid is the parent of the model and so deletes it. The column names and the captions are
    // two parallel lists and must keep the same order and length.
    m_modeloProv = new TDataSetModel(cdsProvidencia, dbgrdProvidencia);
    m_modeloProv->SetColumns({QStringLiteral("DATA"), QStringLiteral("DESCRICAO"), QStringLiteral("PRAZO")},
                             {QStringLiteral("Data"), QStringLiteral("Descrição"), QStringLiteral("Prazo")});
    dbgrdProvidencia->setModel(m_modeloProv);

    // An occupied code is not shown as an error: it only raises m_conflitoChave, and
    // AplicaComChaveLivre, which is given that flag in aplica, deals with it. Other failures are
    // reported at once.
    cdsDenuncia->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    // Actions have no code retry of their own, so whatever fails here is reported directly.
    cdsProvidencia->OnReconcileError = [](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord&) {
        Vigilancia::ErroAoAplicar(ds, e, k);
    };
    // Refreshes the unbound controls after a move. The state test keeps it from running on a row
    // being inserted or edited, where the refresh would clear Alterado; NovaDenuncia therefore
    // calls AposMover itself once the new row is filled.
    cdsDenuncia->AfterScroll = [this](TClientDataSet& ds) {
        if (ds.State() == TDataSetState::dsBrowse) AposMover();
    };
    // These controls need a hook on leaving, on a function key, or both. The memo is here for its
    // upper case typing. A control added to eventFilter must also be added to this list, or its
    // branch never runs.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, dbedtAno, dbedtData, dbedtReclamante, dbedtReclamado,
                                                      dbedtEstab, dbedtFuncionario, edtNomeReclamante, edtNomeReclamado,
                                                      dbedtData1, dbedtData2, dbedtData3, dbmemReclamacao})
        w->installEventFilter(this);
    for (QLineEdit* e : {edtNomeReclamante, edtNomeReclamado}) {
        // The list starts empty and CompletaNome refills it from the database while the user
        // types. Box, completer and model form a chain of parents, so they go together.
        auto* completer = new QCompleter(new QStringListModel(e), e);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        e->setCompleter(completer);
        // textEdited is sent for typing and not for setText, so showing the name of another
        // complaint doesn't start a lookup.
        connect(e, &QLineEdit::textEdited, this, [this, e] { CompletaNome(e); });
    }
    // activated comes only from a choice by the user. The index that AposMover sets in code
    // doesn't reach these handlers.
    connect(cboNatureza, qOverload<int>(&QComboBox::activated), this, [this] { cboNaturezaChange(); });
    connect(cboReclamacao, qOverload<int>(&QComboBox::activated), this, [this] { cboReclamacaoChange(); });
    // clicked, unlike toggled, isn't sent when setChecked changes the box from code.
    connect(chkConcluida, &QCheckBox::clicked, this, &TfrmDenuncia::chkConcluidaClick);
    connect(spbtnPesqReclamante, &QToolButton::clicked, this, &TfrmDenuncia::spbtnPesqReclamanteClick);
    connect(spbtnPesqReclamado, &QToolButton::clicked, this, &TfrmDenuncia::spbtnPesqReclamadoClick);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmDenuncia::spbtnPesqEstabClick);
    connect(spbtnPesqFuncionario, &QToolButton::clicked, this, &TfrmDenuncia::spbtnPesqFuncionarioClick);
    // Builds the handler that opens another form by name. The handler keeps just the pointer to
    // the name, so it must be given a string literal, which lives as long as the connection.
    // dmConexao is read at the click, not here.
    const auto abre = [](const char* nome) {
        return [nome] { TFuncaoConfig::AbreForm(QLatin1String(nome), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); };
    };
    connect(spbtnCriaReclamante, &QToolButton::clicked, this, abre("frmCadPac_Simpl"));
    connect(spbtnCriaReclamado, &QToolButton::clicked, this, abre("frmCadPac_Simpl"));
    connect(spbtnCriaEstab, &QToolButton::clicked, this, abre("frmEstabelecimento"));
    connect(spbtnCriaFuncionario, &QToolButton::clicked, this, abre("frmServidor"));
    connect(btnMaisItem, &QPushButton::clicked, this, &TfrmDenuncia::btnMaisItemClick);
    connect(btnMenosItem, &QPushButton::clicked, this, &TfrmDenuncia::btnMenosItemClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmDenuncia::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmDenuncia::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmDenuncia::btnExcluirClick);
    connect(btnComprov, &QPushButton::clicked, this, &TfrmDenuncia::btnComprovClick);
    connect(btnComprov, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu is filled again before each showing, so it offers the models there are at that
        // moment.
        popupComprovPopup();
        popupComprov->popup(btnComprov->mapToGlobal(p));
    });
    connect(btnFotos, &QPushButton::clicked, this, &TfrmDenuncia::btnFotosClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // The letters stand for first, prior, next and last, and RegistroBase::Navega receives them
    // unchanged.
    connect(btnFirst, &QPushButton::clicked, this, [this] { navega(QStringLiteral("F")); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { navega(QStringLiteral("P")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { navega(QStringLiteral("N")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { navega(QStringLiteral("L")); });
}

// One filter for all watched controls. Key presses handled here return true and go no further.
// Leaving a control runs its handler and then still reaches the base class, so the widget's own
// handling of the focus isn't lost.
bool TfrmDenuncia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // The search for a complaint has no button of its own; F2 in the code or year box is the
        // way to it.
        if ((watched == dbedtCodigo || watched == dbedtAno) && k == Qt::Key_F2) {
            spbtnPesqCodClick();
            return true;
        }
        // TeclaBotoes gets the key and the two buttons of the row. When it answers true the key is
        // used up; otherwise the later tests and the base class still see it.
        if (watched == dbedtReclamante && Vigilancia::TeclaBotoes(k, spbtnPesqReclamante, spbtnCriaReclamante)) return true;
        if (watched == dbedtReclamado && Vigilancia::TeclaBotoes(k, spbtnPesqReclamado, spbtnCriaReclamado)) return true;
        if (watched == dbedtEstab && Vigilancia::TeclaBotoes(k, spbtnPesqEstab, spbtnCriaEstab)) return true;
        if (watched == dbedtFuncionario && Vigilancia::TeclaBotoes(k, spbtnPesqFuncionario, spbtnCriaFuncionario)) return true;
        // Typed characters of the complaint go upper case when the installation asks so.
        if (watched == dbmemReclamacao && dmConexao && dmConexao->LetraMaiuscula) {
            auto* ke = static_cast<QKeyEvent*>(event);
            const QString t = ke->text();
            // Only lower case letters are replaced: "a" is inserted as "A" and the original event
            // is stopped, or both would appear. Digits, Enter and Ctrl combinations fail the test
            // and take the normal path. Pasted text with no such key text isn't converted here.
            if (!t.isEmpty() && t.at(0).isLower()) {
                dbmemReclamacao->insertPlainText(t.toUpper());
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // These handlers run once SaidaReal has accepted the loss of focus. The order of the
        // branches has no effect, since a control matches just one of them.
        if (watched == dbedtData) dbedtDataExit();
        else if (watched == dbedtData1 || watched == dbedtData2 || watched == dbedtData3)
            dbedtDataOrgaoExit(static_cast<QLineEdit*>(watched));
        else if (watched == dbedtReclamante) dbedtReclamanteExit();
        else if (watched == dbedtReclamado) dbedtReclamadoExit();
        else if (watched == dbedtEstab) dbedtEstabExit();
        else if (watched == dbedtFuncionario) dbedtFuncionarioExit();
        else if (watched == edtNomeReclamante || watched == edtNomeReclamado) edtNomePessoaExit(static_cast<QLineEdit*>(watched));
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// The day the checks and defaults work with: the session's date when there is a valid one,
// otherwise the date of this computer. Date comparisons in this form must use it, or they could
// disagree with the date proposed in a new complaint.
QDate TfrmDenuncia::hoje() const
{
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

// The active rows of both lists, the item data holding their SEQ.
void TfrmDenuncia::carregaListas()
{
    // The type name is bound and compared in upper case, so it has to be passed in capitals. The
    // sort columns are joined to the text because a parameter can't stand for a column list.
    const auto carrega = [](QComboBox* combo, const QString& tipo, const QString& ordem) {
        // Clears first, so loading again doesn't double the entries.
        combo->clear();
        const auto linhas = conexao().select(
            QStringLiteral("select n.seq, n.nome from tab_nome n join tab_tipo t on t.cod = n.tab_tipo_cod "
                           "where n.ativo = 'S' and upper(t.nome) = ? order by ")
                + ordem,
            {tipo});
        for (const QVariantList& r : linhas) combo->addItem(r.value(1).toString(), r.value(0));
        // An empty combo box selects the first item added to it. Without this line the first
        // nature would look chosen and would be saved by a user who never touched the list.
        combo->setCurrentIndex(-1);
    };
    carrega(cboNatureza, QStringLiteral("NATUREZA_DENUNCIA"), QStringLiteral("n.ordem, n.nome"));
    carrega(cboReclamacao, QStringLiteral("VIGILANCIA_RECLAMACAO"), QStringLiteral("n.cod"));
}

// Runs the base class first, then fills the lists, then opens the data. The lists have to be ready
// before AposMover looks up the stored values in them.
void TfrmDenuncia::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    try {
        // A failure here is shown and the form still opens, with the lists empty or incomplete.
        carregaListas();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
    }
    // The answer decides the whole mode of the form: the editing methods return early when
    // SomenteLeitura is true.
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsDenuncia, {btnGravar, btnCancelar, btnExcluir});
    if (SomenteLeitura) {
        // A read-only form shows the current record and never gets a blank one.
        AposMover();
        return;
    }
    NovaDenuncia();
}

// Starts a blank complaint and drops the edit in progress, so the callers save or discard first.
// The code set here is a proposal: it isn't reserved, and aplica may replace it at saving.
void TfrmDenuncia::NovaDenuncia()
{
    if (SomenteLeitura || !cdsDenuncia->Active()) return;
    // While the flag is up emEdicao does nothing, so the defaults written here aren't taken for
    // changes by the user.
    m_movendo = true;
    cdsDenuncia->Cancel();
    cdsDenuncia->Append();
    cdsDenuncia->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    cdsDenuncia->SetValue(QStringLiteral("DATA"), hoje());
    // The year of the session's date, as the date itself.
    cdsDenuncia->SetValue(QStringLiteral("ANO"), hoje().year());
    cdsDenuncia->SetValue(QStringLiteral("CONCLUIDA"), 0);
    m_movendo = false;
    // Called after the defaults are in, because it reads the date for the weekday and the code for
    // the list of actions. It also sets Alterado back to false.
    AposMover();
    FocaControle(dbedtData);
}

// Brings everything that isn't bound to a field in line with the current record: actions, names,
// lists, check box and weekday. It copes with a closed or empty data set by showing blanks.
// Clearing Alterado here means that it must not be called while unsaved changes are to be kept.
void TfrmDenuncia::AposMover()
{
    Alterado = false;
    m_movendo = true;
    abreProvidencias();
    const bool temRegistro = cdsDenuncia->Active() && !cdsDenuncia->IsEmpty();
    chkConcluida->setChecked(temRegistro && cdsDenuncia->FieldByName(QStringLiteral("CONCLUIDA"))->AsInteger() != 0);
    mostraNomes();
    const auto seleciona = [this, temRegistro](QComboBox* combo, const QString& campo) {
        const QVariant seq = temRegistro ? cdsDenuncia->FieldByName(campo)->Value() : QVariant();
        // The index is -1, a blank list, in two cases: the field is null, or its number isn't
        // among the active rows loaded by carregaListas.
        combo->setCurrentIndex(seq.isNull() ? -1 : combo->findData(seq.toInt()));
    };
    seleciona(cboNatureza, QStringLiteral("NATDEN_COD"));
    seleciona(cboReclamacao, QStringLiteral("RECLAMACAO_TIPO"));
    const QDate d = temRegistro ? cdsDenuncia->FieldByName(QStringLiteral("DATA"))->AsDate() : QDate();
    edtDiaSemana->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, false, true) : QString());
    m_movendo = false;
}

// Loads the actions of the current complaint. With no complaint it asks for code -1, so the data
// set ends up open on that code and the grid has a valid source.
void TfrmDenuncia::abreProvidencias()
{
    const qint64 codigo = cdsDenuncia->Active() && !cdsDenuncia->IsEmpty()
        ? cdsDenuncia->FieldByName(kChave)->AsLargeInt()
        : -1;
    // The parameter belongs to the query, so the set is closed, given the new code and opened
    // again, in that order.
    cdsProvidencia->Close();
    cdsProvidencia->SetParams({codigo});
    cdsProvidencia->Open();
}

// Uses the leave handlers as plain refreshers. That works because these four do no more than fill
// the name boxes; if one of them began to write to the data set, each move between records would
// become an edit.
void TfrmDenuncia::mostraNomes()
{
    dbedtReclamanteExit();
    dbedtReclamadoExit();
    dbedtEstabExit();
    dbedtFuncionarioExit();
}

// Called before any change by code. It leaves a record that is already being inserted or edited
// alone, and does nothing during a refresh, in read-only mode or with the data set closed.
void TfrmDenuncia::emEdicao()
{
    if (m_movendo || SomenteLeitura || !cdsDenuncia->Active()) return;
    if (!TFuncaoGeral::EmEdicao(cdsDenuncia)) cdsDenuncia->Edit();
}

// Tells the two person boxes apart. Anything other than edtNomeReclamante counts as the
// respondent, so pass no other box.
QString TfrmDenuncia::campoDaPessoa(const QLineEdit* nome) const
{
    return nome == edtNomeReclamante ? QStringLiteral("RECLAMANTE") : QStringLiteral("RECLAMADO");
}

void TfrmDenuncia::dbedtReclamanteExit()
{
    edtNomeReclamante->setText(Vigilancia::NomeDoCodigo(
        QStringLiteral("select nome_pacientes from pacientes where codi_pacientes = ?"), dbedtReclamante->text()));
}

void TfrmDenuncia::dbedtReclamadoExit()
{
    edtNomeReclamado->setText(Vigilancia::NomeDoCodigo(
        QStringLiteral("select nome_pacientes from pacientes where codi_pacientes = ?"), dbedtReclamado->text()));
}

void TfrmDenuncia::dbedtEstabExit()
{
    edtNomeEstab->setText(Vigilancia::NomeDoCodigo(QStringLiteral("Select NFantasia from Estab where Cod = ?"), dbedtEstab->text()));
}

void TfrmDenuncia::dbedtFuncionarioExit()
{
    // Looks among active employees only, the same condition as in the employee search.
    edtNomeFuncionario->setText(Vigilancia::NomeDoCodigo(
        QStringLiteral("select nome from funcionarios where cod = ? and ativo = 'S'"), dbedtFuncionario->text()));
}

// Shows the weekday of the date held in the record, also for a future date, and then warns. The
// warning is given just while editing, so browsing old records stays quiet. Nothing is undone: the
// date remains as typed.
void TfrmDenuncia::dbedtDataExit()
{
    const QDate d = cdsDenuncia->Active() ? cdsDenuncia->FieldByName(QStringLiteral("DATA"))->AsDate() : QDate();
    edtDiaSemana->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, false, true) : QString());
    if (!TFuncaoGeral::EmEdicao(cdsDenuncia) || !d.isValid()) return;
    if (d > hoje()) TFuncaoGeral::Mensagem(QStringLiteral("Data da denuncia maior que hoje"), dbedtData);
}

// Serves the three agency dates and reads the text of the box it is given. An empty or impossible
// date passes without a message; one later than hoje() gets the warning and stays.
void TfrmDenuncia::dbedtDataOrgaoExit(QLineEdit* edit)
{
    if (!TFuncaoGeral::EmEdicao(cdsDenuncia)) return;
    const QDate d = textoData(edit->text());
    if (d.isValid() && d > hoje()) TFuncaoGeral::Mensagem(QStringLiteral("Data da reclamação maior que hoje"), edit);
}

// Marks the change and puts the record in edit, but doesn't write the field; SalvaPendencias reads
// the list when it saves. Without Alterado a change made here alone could go unnoticed.
void TfrmDenuncia::cboNaturezaChange()
{
    if (m_movendo || SomenteLeitura) return;
    emEdicao();
    Alterado = true;
}

void TfrmDenuncia::cboReclamacaoChange()
{
    // An index below 0 means nothing is selected, so there is no number to store.
    if (m_movendo || SomenteLeitura || cboReclamacao->currentIndex() < 0) return;
    emEdicao();
    // Unlike the nature, this choice goes into its field at once, so the data set itself shows the
    // change and Alterado isn't needed.
    cdsDenuncia->SetValue(QStringLiteral("RECLAMACAO_TIPO"), cboReclamacao->currentData());
}

// Works as for the nature: the tick becomes a 1 or 0 in the record only when SalvaPendencias
// saves.
void TfrmDenuncia::chkConcluidaClick()
{
    if (m_movendo || SomenteLeitura) return;
    emEdicao();
    Alterado = true;
}

// Returns true when the caller may go on: nothing to save, saved, or discarded by the user. False
// means that the complaint stays on screen with its changes. Pergunta selects between asking first
// and saving directly, as btnGravarClick does.
bool TfrmDenuncia::SalvaPendencias(bool Pergunta)
{
    if (!cdsDenuncia->Active() || SomenteLeitura) return true;
    // 1. An asked save lets the shell's check pass over a new complaint
    // without employee; "Gravar (F4)" always runs the checks below, so a
    // complaint typed without employee is told so and stays on screen.
    if (Pergunta) {
        const bool semAlteracao = TFuncaoConfig::SemAlteracaoPendente(cdsDenuncia, QStringLiteral("FUNCIONARIO"),
                                                                      metaObject()->className(), SomenteLeitura);
        // Three sources must agree that nothing is pending: the shell's check of the record, the
        // controls outside it that Alterado covers, and the queued actions. Alterado counts only
        // while the record is in edit.
        if (semAlteracao && (!Alterado || !TFuncaoGeral::EmEdicao(cdsDenuncia)) && cdsProvidencia->ChangeCount() == 0)
            return true;
    } else if (!TFuncaoGeral::EmEdicao(cdsDenuncia) && cdsDenuncia->ChangeCount() == 0 && cdsProvidencia->ChangeCount() == 0) {
        // Nothing is being edited and nothing is queued, so the save counts as done.
        return true;
    }
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Answering no throws the changes away and still returns true, because the step the user
        // asked for can then proceed.
        btnCancelarClick();
        return true;
    }
    // With changes in the actions alone the complaint isn't in edit. Opening it here makes the
    // final step write and post it too, so the tick and the nature on screen are saved along with
    // the actions.
    if (!TFuncaoGeral::EmEdicao(cdsDenuncia) && cdsDenuncia->ChangeCount() == 0 && cdsProvidencia->ChangeCount() > 0
        && !cdsDenuncia->IsEmpty())
        cdsDenuncia->Edit();
    // 3.
    const auto vazio = [this](const char* campo) {
        // Looks at the record and not at the box, and a text made of blanks counts as empty.
        return cdsDenuncia->FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty();
    };
    // The checks stop at the first one that fails, so the user gets one message at a time. They
    // run before anything is posted, and a refused complaint remains in edit.
    if (vazio("RECLAMACAO")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Inclua um texto de reclamação"), dbmemReclamacao);
        return false;
    }
    if (vazio("FUNCIONARIO")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite o funcionário"), dbedtFuncionario);
        return false;
    }
    if (vazio("RECLAMADO")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Inclua o reclamado Pessoa Física"), dbedtReclamado);
        return false;
    }
    // Only two persons can be the same one: a patient's code and an
    // establishment's code number different registers.
    if (!vazio("RECLAMANTE")
        && cdsDenuncia->FieldByName(QStringLiteral("RECLAMANTE"))->AsLargeInt()
            == cdsDenuncia->FieldByName(QStringLiteral("RECLAMADO"))->AsLargeInt()) {
        // Reached only when both codes are present, since the respondent was required just above.
        // With complainant 52 and respondent 52 the save is refused; with no complainant the
        // comparison is skipped.
        TFuncaoGeral::Mensagem(QStringLiteral("Reclamado e reclamante não podem ser o mesmo"), dbedtReclamado);
        return false;
    }
    // 4.
    if (TFuncaoGeral::EmEdicao(cdsDenuncia)) {
        // The tick and the nature aren't bound to fields, so this is where they enter the record;
        // it has to happen before Post. With no nature selected 0 is stored, and AposMover shows a
        // blank list for it as long as no entry has that number.
        cdsDenuncia->SetValue(QStringLiteral("CONCLUIDA"), chkConcluida->isChecked() ? 1 : 0);
        cdsDenuncia->SetValue(QStringLiteral("NATDEN_COD"), cboNatureza->currentIndex() >= 0 ? cboNatureza->currentData().toInt() : 0);
        cdsDenuncia->Post();
    }
    // When writing fails Alterado keeps its value and the posted changes stay queued in the data
    // sets, so the user can try again.
    if (!aplica()) return false;
    Alterado = false;
    return true;
}

// The complaint and its actions in one transaction; a new complaint whose
// code another workstation took meanwhile takes the next free one, its
// actions following it.
bool TfrmDenuncia::aplica()
{
    // Moves the actions to a new code. With 120 taken and 121 free, the actions that carry 120 are
    // rewritten to 121, and rows with another code are passed over. Without this they would be
    // saved under a complaint that isn't theirs.
    const auto trocaCodigo = [this](const QVariant& anterior, const QVariant& nova) {
        // Record numbers start at 1, so the loop runs up to and including RecordCount.
        for (int i = 1; i <= cdsProvidencia->RecordCount(); ++i) {
            cdsProvidencia->SetRecNo(i);
            if (cdsProvidencia->FieldByName(QStringLiteral("DENUNCIA"))->AsLargeInt() != anterior.toLongLong()) continue;
            cdsProvidencia->Edit();
            cdsProvidencia->SetValue(QStringLiteral("DENUNCIA"), nova);
            cdsProvidencia->Post();
        }
        return true;
    };
    try {
        // The parts fit together here: the third argument is the flag raised by OnReconcileError,
        // the first function applies both data sets, the second proposes the next code and the
        // last passes it on to the actions.
        return AplicaComChaveLivre(
            cdsDenuncia, kChave, m_conflitoChave,
            [this] { return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsDenuncia, cdsProvidencia}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); }, trocaCodigo);
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("DENUNCIA"));
        return false;
    }
}

// Saves without asking and then offers a blank complaint. A refused or aborted save returns before
// that, so what was typed isn't replaced.
void TfrmDenuncia::btnGravarClick()
{
    try {
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    NovaDenuncia();
}

// Drops the row being edited and then the changes already queued, in both data sets. Cancel alone
// would leave posted but unsaved actions waiting for the next save. A writable form then gets a
// new complaint; a read-only one just refreshes.
void TfrmDenuncia::btnCancelarClick()
{
    cdsDenuncia->Cancel();
    cdsDenuncia->CancelUpdates();
    cdsProvidencia->Cancel();
    cdsProvidencia->CancelUpdates();
    Alterado = false;
    if (!SomenteLeitura)
        NovaDenuncia();
    else
        AposMover();
}

// The complaint goes with its actions and photos, in one transaction.
void TfrmDenuncia::btnExcluirClick()
{
    if (SomenteLeitura || !cdsDenuncia->Active() || dbedtCodigo->text().trimmed().isEmpty()) return;
    if (!Vigilancia::ConfirmaExcluirRegistro())
        return;
    // Read before anything is cancelled or closed, since after that the current record is another
    // one.
    const qint64 codigo = cdsDenuncia->FieldByName(kChave)->AsLargeInt();
    // A complaint still being inserted has no row in the database, so it is enough to cancel it
    // below.
    if (cdsDenuncia->State() != TDataSetState::dsInsert) {
        try {
            auto tr = conexao().startTransaction();
            // Actions and photos go before the complaint they refer to, so that no row is left
            // pointing to a missing one. The commit comes after all three statements; an error in
            // any of them skips it and leaves the screen as it was.
            tr->execute(QStringLiteral("delete from providencia where denuncia = ?"), {codigo});
            tr->execute(QStringLiteral("delete from fotos where denuncia_cod = ?"), {codigo});
            tr->execute(QStringLiteral("delete from denuncia where cod = ?"), {codigo});
            tr->commit();
        } catch (const DbError& e) {
            Vigilancia::ErroAoGravar(e, QStringLiteral("DENUNCIA"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
            return;
        }
        cdsDenuncia->Cancel();
        cdsDenuncia->CancelUpdates();
        // The rows were deleted by direct SQL, which the data set knows nothing about. Opening it
        // again removes the complaint from the records that can be browsed.
        cdsDenuncia->Close();
        cdsDenuncia->Open();
    }
    // Also clears the pending actions and gives the user a blank complaint.
    btnCancelarClick();
}

// Names and values are two parallel lists, CODIGO with the code and ANO with the year. The form
// and button names are passed along to identify the receipt; renaming either object changes what
// is passed.
void TfrmDenuncia::btnComprovClick()
{
    if (!cdsDenuncia->Active() || cdsDenuncia->IsEmpty()) return;
    ReportGenerator()->Imprimir(objectName(), btnComprov->objectName(), QString(),
                                {QStringLiteral("CODIGO"), QStringLiteral("ANO")},
                                {cdsDenuncia->FieldByName(kChave)->Value(), cdsDenuncia->FieldByName(QStringLiteral("ANO"))->Value()});
}

// Passes the same form name as btnComprovClick, so menu and button refer to the same receipt.
void TfrmDenuncia::popupComprovPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 4, popupComprov, btnComprov);
}

// The owner column, the code and the type are set before the window is shown, so that it works on
// the photos of this complaint. The column is the one btnExcluirClick uses to delete them.
void TfrmDenuncia::btnFotosClick()
{
    if (!cdsDenuncia->Active() || cdsDenuncia->IsEmpty()) return;
    TfrmFotosDenuncia fotos(this);
    fotos.CampoDono = QStringLiteral("DENUNCIA_COD");
    fotos.CodigoDono = cdsDenuncia->FieldByName(kChave)->AsLargeInt();
    fotos.Tipo = QStringLiteral("D");
    fotos.Exibe();
}

// Checks the boxes and adds an action to the grid. The row is only queued: it reaches the database
// when the complaint is saved, and cancelling the complaint drops it.
void TfrmDenuncia::btnMaisItemClick()
{
    if (SomenteLeitura || !cdsDenuncia->Active()) return;
    // 1.
    const QDate data = textoData(edtDataProv->text());
    // The date is required and may be today at the latest, whereas the deadline further down may
    // be left blank.
    if (!data.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida."), edtDataProv);
        return;
    }
    if (data > hoje()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data superior a data atual."), edtDataProv);
        return;
    }
    // 2.
    if (edtProvidencia->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("É preciso digitar uma providência."), edtProvidencia);
        return;
    }
    // 3.
    const QDate prazo = textoData(edtPrazo->text());
    // Ends any edit still open on the actions before a new row is appended.
    cdsProvidencia->CheckBrowseMode();
    cdsProvidencia->Append();
    // Links the action by the code on screen, which for a new complaint is still the proposed one.
    // If saving has to change that code, aplica corrects the link.
    cdsProvidencia->SetValue(QStringLiteral("DENUNCIA"), dbedtCodigo->text().trimmed().toLongLong());
    cdsProvidencia->SetValue(QStringLiteral("DATA"), data);
    // The time comes from this computer's clock, although the date was checked against hoje().
    cdsProvidencia->SetValue(QStringLiteral("HORA"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    cdsProvidencia->SetValue(QStringLiteral("DESCRICAO"), edtProvidencia->text());
    // A blank or incomplete deadline is stored as null and raises no message.
    cdsProvidencia->SetValue(QStringLiteral("PRAZO"), prazo.isValid() ? QVariant(prazo) : QVariant());
    cdsProvidencia->Post();
    // Puts the complaint in edit as well, so that it is saved together with its new action.
    emEdicao();
    edtDataProv->clear();
    edtProvidencia->clear();
    edtPrazo->clear();
    FocaControle(edtDataProv);
}

// Removes the selected action after a confirmation. The deletion is queued like an addition and
// takes effect at the next save.
void TfrmDenuncia::btnMenosItemClick()
{
    if (SomenteLeitura || !cdsProvidencia->Active() || cdsProvidencia->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    const QModelIndex atual = dbgrdProvidencia->currentIndex();
    // Grid rows start at 0 and record numbers at 1: the third line has row 2 and record 3. With no
    // line selected the current record of the data set is the one deleted.
    if (atual.isValid()) cdsProvidencia->SetRecNo(atual.row() + 1);
    cdsProvidencia->Delete();
    emEdicao();
}

// Settles the pending changes before leaving the current complaint. If they can't be saved, or the
// save is aborted, the search doesn't open.
void TfrmDenuncia::spbtnPesqCodClick()
{
    try {
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    // The columns are set up before Pesquisa, which shows them and returns the chosen code. Their
    // names must match the names in the SELECT, which is why the patient's name has the alias
    // NOME.
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("ANO"), QStringLiteral("Ano"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("reclamante"), QStringLiteral("E"), 220);
    const QString codigo = p->Pesquisa(
        QStringLiteral("Denúncias"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("SELECT D.COD, D.DATA, D.ANO, P.NOME_PACIENTES AS NOME FROM DENUNCIA D INNER JOIN PACIENTES P ON "
                       "P.CODI_PACIENTES = D.RECLAMANTE ORDER BY P.NOME_PACIENTES"),
        false);
    // Nothing chosen: the form stays on the complaint it was showing.
    if (codigo.isEmpty()) return;
    // Leaves the blank complaint in progress, so that Locate can move to a stored one.
    cdsDenuncia->Cancel();
    // A code that isn't in the loaded set gives a blank complaint instead of leaving an unrelated
    // record on screen.
    if (!cdsDenuncia->Locate(kChave, codigo.toLongLong()))
        NovaDenuncia();
    else
        AposMover();
}

// The four searches follow the same steps: an empty code changes nothing; otherwise the record
// goes into edit, the code is stored, the name is looked up and the focus moves to the next box.
void TfrmDenuncia::spbtnPesqReclamanteClick()
{
    if (SomenteLeitura) return;
    TfrmPesquisaPacientes pesquisa(this);
    QString codigo;
    pesquisa.Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    emEdicao();
    // Must follow emEdicao, because a field can be set only while the record is being edited or
    // inserted.
    cdsDenuncia->SetValue(QStringLiteral("RECLAMANTE"), codigo.toLongLong());
    dbedtReclamanteExit();
    FocaControle(dbedtReclamado);
}

void TfrmDenuncia::spbtnPesqReclamadoClick()
{
    if (SomenteLeitura) return;
    TfrmPesquisaPacientes pesquisa(this);
    QString codigo;
    pesquisa.Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    emEdicao();
    cdsDenuncia->SetValue(QStringLiteral("RECLAMADO"), codigo.toLongLong());
    dbedtReclamadoExit();
    FocaControle(dbedtEstab);
}

void TfrmDenuncia::spbtnPesqEstabClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 280);
    // Needs the alias Nome for NFantasia, so that the result matches the column added above.
    const QString codigo = p->Pesquisa(QStringLiteral("Estabelecimento"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                       QStringLiteral("Select Cod, NFantasia as Nome from Estab order by NFantasia"), false);
    if (codigo.isEmpty()) return;
    emEdicao();
    cdsDenuncia->SetValue(QStringLiteral("ESTAB_COD"), codigo.toLongLong());
    dbedtEstabExit();
    FocaControle(dbedtFuncionario);
}

void TfrmDenuncia::spbtnPesqFuncionarioClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Funcionário"), QStringLiteral("E"), 280);
    const QString codigo = p->Pesquisa(QStringLiteral("Funcionário"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                       QStringLiteral("Select Cod, Nome from Funcionarios where ativo = 'S' order by nome"), false);
    if (codigo.isEmpty()) return;
    emEdicao();
    cdsDenuncia->SetValue(QStringLiteral("FUNCIONARIO"), codigo.toLongLong());
    dbedtFuncionarioExit();
    FocaControle(cboHorario);
}

// The patient names that begin with the typed start are offered in the
// box's list (the pattern bound as a value, its wildcards taken literally);
// the typed text itself is never changed: only a name the user picks from
// the list replaces it.
void TfrmDenuncia::CompletaNome(QLineEdit* edit)
{
    auto* completer = edit->completer();
    // A box without this kind of completer is left alone, so the method can be called for any line
    // edit.
    auto* modelo = completer ? qobject_cast<QStringListModel*>(completer->model()) : nullptr;
    if (!modelo) return;
    // Only the text before the cursor is the start of the name. With the cursor after "MAR" in
    // "MARIA", names beginning with "MAR" are offered.
    const QString digitado = edit->text().left(edit->cursorPosition());
    if (digitado.isEmpty()) {
        modelo->setStringList({});
        return;
    }
    const QChar ultimo = digitado.at(digitado.size() - 1);
    // After one of these characters no query is made and the previous suggestions stay in the
    // list.
    if (ultimo == QLatin1Char('.') || ultimo == QLatin1Char('\'') || ultimo == QLatin1Char('%')) return;
    QString padrao = digitado.toUpper();
    // The backslash is escaped first; done last, it would double the ones just added for % and _.
    // Typing a_b becomes A\_B and, with the closing %, finds names that really begin with A_B.
    padrao.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    QStringList nomes;
    try {
        const auto linhas = conexao().select(QStringLiteral("select first 10 nome_pacientes from pacientes where Upper(nome_pacientes) "
                                                             " like ? escape '\\' order by 1"),
                                             {padrao + QLatin1Char('%')});
        for (const QVariantList& linha : linhas) nomes << linha.value(0).toString();
    } catch (const DbError&) {
        // Suggestions are only a help, so a failed query doesn't interrupt typing and the old list
        // remains.
        return;
    }
    modelo->setStringList(nomes);
    // The completer filters its model by this prefix, which has to equal the start used in the
    // query.
    completer->setCompletionPrefix(digitado);
    // With no names, or with the focus gone while the query ran, a list left open would hang over
    // the form, so it is closed.
    if (nomes.isEmpty() || !edit->hasFocus())
        completer->popup()->hide();
    else
        completer->complete();
}

// Finds the patient with exactly this name or creates one, and returns the code, or -1 when none
// could be written. The comparison is exact, so the caller passes the name trimmed and in
// capitals. If several patients share the name, one of them is returned. An error in the first
// query goes to the caller as DbError.
qint64 TfrmDenuncia::PacientePorNome(const QString& nome)
{
    const QVariant achado =
        conexao().selectValue(QStringLiteral("select first 1 codi_pacientes from pacientes where nome_pacientes = ?"), {nome});
    if (achado.isValid()) return achado.toLongLong();
    // A new patient with only its code and name; a code another workstation
    // took meanwhile gives way to the next free one.
    qint64 primeira = -1;
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        const qint64 codigo = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("PACIENTES"), QStringLiteral("CODI_PACIENTES"));
        // Keeps the code first proposed, to tell afterwards whether another one had to be used.
        if (primeira < 0) primeira = codigo;
        try {
            conexao().execute(QStringLiteral("insert into pacientes(codi_pacientes, nome_pacientes) values (?, ?)"), {codigo, nome});
        } catch (const DbError& e) {
            // Only a duplicate key is worth another try, with a newly read code. Any other error
            // is reported and ends the attempt at once, and the loop gives up after ten codes.
            if (e.isUniqueViolation()) continue;
            Vigilancia::ErroAoGravar(e, QStringLiteral("PACIENTES"));
            return -1;
        }
        // If 500 was proposed and taken and the patient went in as 501, the message names both
        // numbers. When the first try succeeds nothing is said.
        if (codigo != primeira)
            TFuncaoGeral::Mensagem(QStringLiteral("O código ") + QString::number(primeira)
                                   + QStringLiteral(" foi usado por outro usuário.\r\nO paciente foi gravado com o código ")
                                   + QString::number(codigo) + QLatin1Char('.'));
        return codigo;
    }
    return -1;
}

// Turns a name typed by hand into a patient code. The name is trimmed and put in capitals first,
// since both the comparison below and the search for the patient are exact. An empty box leaves
// the stored code as it is.
void TfrmDenuncia::edtNomePessoaExit(QLineEdit* edit)
{
    edit->deselect();
    const QString nome = edit->text().trimmed().toUpper();
    edit->setText(nome);
    if (nome.isEmpty() || SomenteLeitura || !cdsDenuncia->Active()) return;
    const QString campo = campoDaPessoa(edit);
    // The name of the patient already chosen: nothing to look up.
    const QString codigoAtual = cdsDenuncia->FieldByName(campo)->AsString();
    // This also keeps namesakes apart. With patients 10 and 25 both called MARIA SILVA and 25
    // chosen, leaving the box keeps 25; a search by name might return 10.
    if (!codigoAtual.isEmpty()
        && Vigilancia::NomeDoCodigo(QStringLiteral("select nome_pacientes from pacientes where codi_pacientes = ?"), codigoAtual)
            == nome)
        return;
    qint64 codigo = -1;
    try {
        codigo = PacientePorNome(nome);
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("PACIENTES"));
        return;
    }
    // No patient was found or created, so the record isn't touched.
    if (codigo < 0) return;
    emEdicao();
    cdsDenuncia->SetValue(campo, codigo);
}

// The two inner buttons go along with the data set and the letter. When the move ends in browse
// state, AfterScroll calls AposMover, so no refresh is needed here.
void TfrmDenuncia::navega(const QString& letra)
{
    if (!cdsDenuncia->Active()) return;
    RegistroBase::Navega(this, btnPrior, btnNext, cdsDenuncia, letra);
}

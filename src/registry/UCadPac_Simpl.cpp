/*
 * Runs the short patient registration window: it builds its widgets, binds them to datasets, and
 * loads, checks, saves and deletes one patient at a time. cdsNavega holds the list of patient
 * codes and the current position, and cdsPaciente holds the single full row that CarregaDados
 * opens for that code, so a move in the first must be followed by a reload of the second. Leaving
 * a field reaches the exit handlers through eventFilter, and they copy looked-up names, race and
 * ethnicity into the row. SalvaPendencias is the gate for saving: it checks the row, renews the
 * code of a new patient and calls grava, which retries when the code is already taken.
 * NovoPaciente is the state the window returns to after a save, a cancel or a delete.
 */
#include "UCadPac_Simpl.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ULogar.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralValidacao.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPacienteComum.h"
#include "UPacienteExclusao.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCadPac_Simpl);

namespace {

// The button never takes focus, so clicking it does not make the code field beside it lose focus.
// The exit handler of that field therefore does not run before the search opens, and each click
// handler has to refresh the field's name by itself.
QToolButton* botaoPesquisa(QWidget* parent, const char* nome, const QString& dica)
{
    auto* b = componente<QToolButton>(parent, nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* botaoCria(QWidget* parent, const char* nome)
{
    auto* b = componente<QToolButton>(parent, nome);
    b->setText(QStringLiteral("+"));
    b->setToolTip(QStringLiteral("Cadastrar"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Read-only is combined with no focus so that Tab skips these boxes. They show values derived from
// another field, such as the street name or the age, and are filled by code or by their binding.
QLineEdit* somenteLeitura(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Character 8 is Backspace, accepted next to the digits so that a typed code can be corrected.
bool somenteDigitos(QChar c) { return c.isDigit() || c == QChar(8); }

} // namespace

// The datasets come first because liga binds widgets to them, and montaTela must precede liga
// because the widgets have to exist before they are bound or connected. No dataset is opened here;
// that waits for FormShow.
TfrmCadPac_Simpl::TfrmCadPac_Simpl(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCadPac_Simpl"));
    setWindowTitle(QStringLiteral("Cadastro Simplificado de Pacientes"));
    auto cria = [this](const char* nome, const QString& sql, int tag) {
        auto* ds = new TClientDataSet(this, QLatin1String(nome));
        ds->setObjectName(QLatin1String(nome));
        ds->CommandText = sql;
        ds->Tag = tag;
        // Without the connection module the datasets are still created, only unconnected, so the
        // window can be constructed before dmConexao exists.
        if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
        return ds;
    };
    // Tag 3: lists with nothing of their own to save.
    cdsNavega = cria("cdsNavega", QStringLiteral("Select codi_pacientes from pacientes order by codi_pacientes;"), 3);
    // The left joins keep a patient whose street, district or city is missing or unknown; an inner
    // join would make that row vanish from the window. The single parameter is the patient code,
    // set in CarregaDados, so the result has at most the row of that code.
    cdsPaciente = cria(
        "cdsPaciente",
        QStringLiteral("Select pa.codi_pacientes, pa.nome_pacientes, pa.codi_ruas, ru.nome_ruas, pa.codi_bairros, ")
            + QStringLiteral(" ba.nome_bairros, pa.codi_cidades, ci.nome_cidades, pa.fone_pacientes, pa.fone2,")
            + QStringLiteral(" pa.nasc_pacientes, pa.nume_pacientes, pa.cpf, pa.cepe_pacientes, pa.rgid_pacientes, ")
            + QStringLiteral(" pa.nsus, pa.nmae_pacientes, pa.sexo_pacientes, UPS, codi_pais, UF, Raca, pa.cod_etnia, "
                             "pa.ativo, pa.falecido, pa.doador  from pacientes pa")
            + QStringLiteral(" left join ruas    ru on ru.codi_ruas = pa.codi_ruas")
            + QStringLiteral(" left join bairros ba on ba.codi_bairros = pa.codi_bairros")
            + QStringLiteral(" left join cidades ci on ci.codi_cidades = pa.codi_cidades")
            + QStringLiteral(" where pa.codi_pacientes = ?"),
        0);
    // The query reads four tables, so the table that receives the changes and its key are named
    // explicitly. The key is also the value that grava replaces when a new patient's code
    // collides.
    cdsPaciente->UpdateTableName = QStringLiteral("PACIENTES");
    cdsPaciente->SetKeyFields({QStringLiteral("CODI_PACIENTES")});
    // The joined names are display only.
    cdsPaciente->AfterOpen = [](TClientDataSet& ds) {
        // These three columns belong to ruas, bairros and cidades. Left in the update, they would
        // be written as if they were columns of PACIENTES.
        for (const char* n : {"NOME_RUAS", "NOME_BAIRROS", "NOME_CIDADES"})
            if (TField* f = ds.FindField(QLatin1String(n))) f->InUpdate = false;
    };
    // The column order matters: PreparaTela reads this result by position, 0 for the code, 1 for
    // the name and 2 for the abbreviation.
    cdsEtnia = cria("cdsEtnia",
                    QStringLiteral("SELECT COD,NOME,SIGLA\nFROM TAB_NOME\nWHERE TAB_TIPO_COD = (SELECT COD FROM TAB_TIPO "
                                   "WHERE NOME = 'ETNIA_INDIGENA')"),
                    3);
    montaTela();
    liga();
}

// Creates every widget and lays it out, with no data involved. The grid has four columns, label
// and field twice, and the counter l is the current row, so rows must be added in the order in
// which they appear on screen.
void TfrmCadPac_Simpl::montaTela()
{
    resize(560, 390);
    dbedtCodPac = componente<QLineEdit>(this, "dbedtCodPac");
    dbedtCodPac->setMaxLength(9);
    spbtnPesqPac = botaoPesquisa(this, "spbtnPesqPac", QStringLiteral("Pesquisa Pacientes"));
    dbedtNomePac = componente<QLineEdit>(this, "dbedtNomePac");
    dbedtNomeMae = componente<QLineEdit>(this, "dbedtNomeMae");
    QFont negrito = dbedtNomePac->font();
    negrito.setBold(true);
    // The names of the patient and of the mother share one look, bold and red, and one limit of 70
    // characters.
    for (QLineEdit* e : {dbedtNomePac, dbedtNomeMae}) {
        e->setFont(negrito);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::red);
        e->setPalette(p);
        e->setMaxLength(70);
    }
    dbedtCodCidade = componente<QLineEdit>(this, "dbedtCodCidade");
    spbtnPesqCidade = botaoPesquisa(this, "spbtnPesqCidade", QStringLiteral("Pesquisa Municípios"));
    spbtnCriaCidade = botaoCria(this, "spbtnCriaCidade");
    dbedtNomeCidade = somenteLeitura(this, "dbedtNomeCidade");
    dbedtCodBairro = componente<QLineEdit>(this, "dbedtCodBairro");
    spbtnPesqBairro = botaoPesquisa(this, "spbtnPesqBairro", QStringLiteral("Pesquisa Bairros"));
    spbtnCriaBairro = botaoCria(this, "spbtnCriaBairro");
    dbedtNomeBairro = somenteLeitura(this, "dbedtNomeBairro");
    dbedtCodRua = componente<QLineEdit>(this, "dbedtCodRua");
    spbtnPesqRua = botaoPesquisa(this, "spbtnPesqRua", QStringLiteral("Pesquisa Logradouros"));
    spbtnCriaRua = botaoCria(this, "spbtnCriaRua");
    dbedtNomeRua = somenteLeitura(this, "dbedtNomeRua");
    dbedtNumero = componente<QLineEdit>(this, "dbedtNumero");
    dbedtNumero->setMaxLength(7);
    dbedtCEP = componente<QLineEdit>(this, "dbedtCEP");
    dbedtCEP->setMaxLength(8);
    dbedtFoneFixo = componente<QLineEdit>(this, "dbedtFoneFixo");
    dbedtFoneFixo->setMaxLength(20);
    dbedtFoneCell = componente<QLineEdit>(this, "dbedtFoneCell");
    dbedtFoneCell->setMaxLength(30);
    dbedtCPF = componente<QLineEdit>(this, "dbedtCPF");
    // Fourteen characters are the 11 digits plus the three separators of the mask 999.999.999-99.
    // The stored value is shorter, since the mask does not keep its separators.
    dbedtCPF->setMaxLength(14);
    dbedtIdent = componente<QLineEdit>(this, "dbedtIdent");
    dbedtIdent->setMaxLength(11);
    dbedtDtNasc = componente<TDBDateEdit>(this, "dbedtDtNasc");
    edtIdade = somenteLeitura(this, "edtIdade");
    edtIdade->setAccessibleName(QStringLiteral("Idade"));
    dbedtCartao = componente<QLineEdit>(this, "dbedtCartao");
    dbedtCartao->setMaxLength(15);
    dbcbbSexo = componente<QComboBox>(this, "dbcbbSexo");
    dbcbbSexo->addItems({QStringLiteral("M"), QStringLiteral("F")});
    cboxRaca = componente<QComboBox>(this, "cboxRaca");
    // These items last only until PreparaTela loads the installation's list. They carry no item
    // data, while CarregaDados finds a race by its item data, so the loaded list is the one that
    // has to be in place before a patient is read.
    cboxRaca->addItems({QStringLiteral("1 - Branca"), QStringLiteral("2 - Preta "), QStringLiteral("3 - Amarela"),
                        QStringLiteral("4 - Parda"), QStringLiteral("5 - Indígena")});
    dblookupEtnia = componente<QComboBox>(this, "dblookupEtnia");
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", QStringLiteral("Ativo"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int l = 0;
    // Adds one full row, the label in column 0 and the code, its buttons and the name box together
    // across the other three columns, then moves l on. It captures l by reference, which is why
    // the calls can be mixed with the rows built by hand. Any of the last three arguments may be
    // null, as in the patient row, which has no create button and no name box.
    auto linhaCodigo = [&](const QString& texto, QLineEdit* cod, QToolButton* pesq, QToolButton* criaB, QLineEdit* nome) {
        g->addWidget(rotulo(texto, cod, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(cod);
        if (pesq) h->addWidget(pesq);
        if (criaB) h->addWidget(criaB);
        if (nome) h->addWidget(nome, 1);
        g->addLayout(h, l, 1, 1, 3);
        ++l;
    };
    linhaCodigo(QStringLiteral("Paciente.:"), dbedtCodPac, spbtnPesqPac, nullptr, nullptr);
    g->addWidget(rotulo(QStringLiteral("Nome Paciente.:"), dbedtNomePac, this), l, 0);
    g->addWidget(dbedtNomePac, l, 1, 1, 3);
    ++l;
    g->addWidget(rotulo(QStringLiteral("Nome da Mãe.:"), dbedtNomeMae, this), l, 0);
    g->addWidget(dbedtNomeMae, l, 1, 1, 3);
    ++l;
    linhaCodigo(QStringLiteral("Cidade.:"), dbedtCodCidade, spbtnPesqCidade, spbtnCriaCidade, dbedtNomeCidade);
    linhaCodigo(QStringLiteral("Bairro.:"), dbedtCodBairro, spbtnPesqBairro, spbtnCriaBairro, dbedtNomeBairro);
    linhaCodigo(QStringLiteral("Logradouro.:"), dbedtCodRua, spbtnPesqRua, spbtnCriaRua, dbedtNomeRua);
    g->addWidget(rotulo(QStringLiteral("Número.:"), dbedtNumero, this), l, 0);
    g->addWidget(dbedtNumero, l, 1);
    g->addWidget(rotulo(QStringLiteral("CEP.:"), dbedtCEP, this), l, 2);
    g->addWidget(dbedtCEP, l, 3);
    ++l;
    lblFone = rotulo(QStringLiteral("Fone.:"), dbedtFoneFixo, this, QStringLiteral("lblFone"));
    g->addWidget(lblFone, l, 0);
    g->addWidget(dbedtFoneFixo, l, 1);
    g->addWidget(rotulo(QStringLiteral("Celular.:"), dbedtFoneCell, this), l, 2);
    g->addWidget(dbedtFoneCell, l, 3);
    ++l;
    lblCPF = rotulo(QStringLiteral("Número CPF.:"), dbedtCPF, this, QStringLiteral("lblCPF"));
    g->addWidget(lblCPF, l, 0);
    g->addWidget(dbedtCPF, l, 1);
    lblIdent = rotulo(QStringLiteral("Identid.(RG).:"), dbedtIdent, this, QStringLiteral("lblIdent"));
    g->addWidget(lblIdent, l, 2);
    g->addWidget(dbedtIdent, l, 3);
    ++l;
    g->addWidget(rotulo(QStringLiteral("Dt.Nascto.:"), dbedtDtNasc, this), l, 0);
    auto* nasc = new QHBoxLayout;
    nasc->addWidget(dbedtDtNasc);
    nasc->addWidget(edtIdade, 1);
    g->addLayout(nasc, l, 1);
    lblCartao = rotulo(QStringLiteral("Cartao SUS.:"), dbedtCartao, this, QStringLiteral("lblCartao"));
    g->addWidget(lblCartao, l, 2);
    g->addWidget(dbedtCartao, l, 3);
    ++l;
    g->addWidget(rotulo(QStringLiteral("Sexo:"), dbcbbSexo, this), l, 0);
    g->addWidget(dbcbbSexo, l, 1);
    g->addWidget(rotulo(QStringLiteral("Raça/Cor:"), cboxRaca, this), l, 2);
    g->addWidget(cboxRaca, l, 3);
    ++l;
    // Ethnicity and the active mark share the last row: the first uses columns 2 and 3, below the
    // race it depends on, and the second uses column 1.
    g->addWidget(rotulo(QStringLiteral("Etnia:"), dblookupEtnia, this), l, 2);
    g->addWidget(dblookupEtnia, l, 3);
    g->addWidget(dbchkAtivo, l, 1);

    auto* topo = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btnFirst), static_cast<QWidget*>(btnPrior), static_cast<QWidget*>(btnNext),
                       static_cast<QWidget*>(btnLast)})
        topo->addWidget(w);
    topo->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(g);
    lay->addStretch();
    lay->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

// Connects widgets, datasets and handlers, once per window. The race and ethnicity boxes get no
// data binding here: CarregaDados sets them from the row, and cboxRacaExit and dblookupEtniaExit
// write them back.
void TfrmCadPac_Simpl::liga()
{
    using namespace DataBinding;
    // The code box is bound to the list and not to the patient row. Typing a code there means
    // going to another patient; bound to cdsPaciente, the same typing would change the key of the
    // patient on screen.
    bindEdit(dbedtCodPac, cdsNavega, QStringLiteral("CODI_PACIENTES"));
    const std::pair<QLineEdit*, const char*> edits[] = {
        {dbedtNomePac, "NOME_PACIENTES"}, {dbedtNomeMae, "NMAE_PACIENTES"}, {dbedtCodCidade, "CODI_CIDADES"},
        {dbedtNomeCidade, "NOME_CIDADES"}, {dbedtCodBairro, "CODI_BAIRROS"}, {dbedtNomeBairro, "NOME_BAIRROS"},
        {dbedtCodRua, "CODI_RUAS"},        {dbedtNomeRua, "NOME_RUAS"},       {dbedtNumero, "NUME_PACIENTES"},
        {dbedtCEP, "CEPE_PACIENTES"},      {dbedtFoneFixo, "FONE_PACIENTES"}, {dbedtFoneCell, "FONE2"},
        {dbedtCPF, "CPF"},                 {dbedtIdent, "RGID_PACIENTES"},    {dbedtCartao, "NSUS"}};
    for (const auto& e : edits) bindEdit(e.first, cdsPaciente, QLatin1String(e.second));
    // The CPF is typed in its mask and kept as the 11 digits.
    setEditMask(dbedtCPF, QStringLiteral("999.999.999-99;0;_"));
    bindComboBox(dbcbbSexo, cdsPaciente, QStringLiteral("SEXO_PACIENTES"), false);
    bindCheckBox(dbchkAtivo, cdsPaciente, QStringLiteral("ATIVO"));
    dbedtDtNasc->SetDataSource(cdsPaciente);
    dbedtDtNasc->SetDataField(QStringLiteral("NASC_PACIENTES"));

    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmCadPac_Simpl::spbtnPesqPacClick);
    connect(spbtnPesqCidade, &QToolButton::clicked, this, &TfrmCadPac_Simpl::spbtnPesqCidadeClick);
    connect(spbtnPesqBairro, &QToolButton::clicked, this, &TfrmCadPac_Simpl::spbtnPesqBairroClick);
    connect(spbtnPesqRua, &QToolButton::clicked, this, &TfrmCadPac_Simpl::spbtnPesqRuaClick);
    // The create buttons pass no target widget, unlike the search buttons, so nothing chosen or
    // registered there is put into this window. The user still enters or searches for the code
    // afterwards.
    connect(spbtnCriaCidade, &QToolButton::clicked, this,
            [] { TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnCriaCidade"), false, nullptr, nullptr); });
    connect(spbtnCriaBairro, &QToolButton::clicked, this,
            [] { TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnCriaBairro"), false, nullptr, nullptr); });
    connect(spbtnCriaRua, &QToolButton::clicked, this,
            [] { TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnCriaRua"), false, nullptr, nullptr); });
    // activated fires only when the user picks an item, not when code changes the index. Loading a
    // patient therefore does not pass through here, and CarregaDados calls habilitaEtnia itself.
    connect(cboxRaca, QOverload<int>::of(&QComboBox::activated), this, [this] { cboxRacaClick(); });
    connect(btnFirst, &QPushButton::clicked, this, &TfrmCadPac_Simpl::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmCadPac_Simpl::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmCadPac_Simpl::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmCadPac_Simpl::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCadPac_Simpl::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadPac_Simpl::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadPac_Simpl::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCadPac_Simpl::btnFecharClick);
    // This list and the comparisons in eventFilter go together: a widget tested there but absent
    // here would never have its keys filtered or its exit handler run.
    for (QWidget* w : {static_cast<QWidget*>(dbedtCodPac), static_cast<QWidget*>(dbedtCodCidade),
                       static_cast<QWidget*>(dbedtCodBairro), static_cast<QWidget*>(dbedtCodRua),
                       static_cast<QWidget*>(dbedtCEP), static_cast<QWidget*>(dbedtCPF),
                       static_cast<QWidget*>(dbedtDtNasc), static_cast<QWidget*>(cboxRaca),
                       static_cast<QWidget*>(dblookupEtnia)})
        w->installEventFilter(this);
}

// ---------------------------------------------------------------- opening

void TfrmCadPac_Simpl::PreparaTela()
{
    // The race list of the installation replaces the designed items.
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("RACA_COR"), cboxRaca, -1, 3);
    cboxRaca->setCurrentIndex(-1);
    // Blue is passed with each requirement setting, so the four settings must already have been
    // read when this method runs; FormShow does that in its second step.
    const QColor azul(Qt::blue);
    TFuncaoGeral::CorRotulo(CPFObrigatorio, lblCPF, azul);
    TFuncaoGeral::CorRotulo(SUSObrigatorio, lblCartao, azul);
    TFuncaoGeral::CorRotulo(FoneObrigatorio, lblFone, azul);
    TFuncaoGeral::CorRotulo(RGObrigatorio, lblIdent, azul);
    cdsEtnia->Close();
    cdsEtnia->Open();
    {
        // Signals are held while the list is rebuilt, so clearing and refilling it does not look
        // like a change of ethnicity. Each item shows the abbreviation, a dash and the name, and
        // carries the code as its data, which is what findData and currentData work with.
        const QSignalBlocker b(dblookupEtnia);
        dblookupEtnia->clear();
        for (int i = 0; i < cdsEtnia->RecordCount(); ++i)
            dblookupEtnia->addItem(cdsEtnia->RowValue(i, 2).toString() + QStringLiteral(" - ")
                                       + cdsEtnia->RowValue(i, 1).toString(),
                                   cdsEtnia->RowValue(i, 0));
        dblookupEtnia->setCurrentIndex(-1);
    }
    // Starts disabled because no race is selected yet; habilitaEtnia enables it when the race text
    // is the indigenous one.
    dblookupEtnia->setEnabled(false);
}

void TfrmCadPac_Simpl::FormShow(QObject* Sender)
{
    // 1.
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 390);
    // 2.
    CPFObrigatorio = TFuncaoConfig::LeConfigAux(QStringLiteral("CPF_Obrigatorio"), QStringLiteral("F"));
    // The settings are texts, and the checks of this window compare them with "S". Any other
    // value, including the "F" given here, leaves the field optional.
    SUSObrigatorio = TFuncaoConfig::LeConfigAux(QStringLiteral("SUS_Obrigatorio"), QStringLiteral("F"));
    FoneObrigatorio = TFuncaoConfig::LeConfigAux(QStringLiteral("FONE_Obrigatorio"), QStringLiteral("F"));
    RGObrigatorio = TFuncaoConfig::LeConfigAux(QStringLiteral("RG_Obrigatorio"), QStringLiteral("F"));
    // Brazil as the full register finds it; "1" when the countries lack it.
    CodigoBrasil = QStringLiteral("1");
    // The lookup of the country is a convenience, so a database error is swallowed and the "1" set
    // above stays. Without the catch, a failure here would stop the window from opening.
    try {
        if (TFuncaoGeral::AbreSQL1(QStringLiteral("select codi_pais from paises where upper(nome_pais) = ?"),
                                   {QStringLiteral("BRASIL")})
            > 0)
            CodigoBrasil = dmGeral->SDS1->Fields().front()->AsString();
    } catch (const DbError&) {
    }
    // 3.
    PreparaTela();
    // 4.
    Origem = 0;
    // The list is closed before it is opened so that each showing reads the codes again, including
    // patients added since the last time. Origem has just been reset to 0, so a caller that wants
    // the saved code handed back has to set it after this method has run.
    cdsNavega->Close();
    cdsNavega->Open();
    // 5.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()), QString(),
                                                      QStringLiteral("1"));
    btnGravar->setEnabled(!SomenteLeitura);
    btnCancelar->setEnabled(!SomenteLeitura);
    btnExcluir->setEnabled(!SomenteLeitura);
    // Without permission to change data the window opens on the last patient of the list, since
    // starting a new record would serve no purpose. Otherwise it opens ready for a new patient.
    if (SomenteLeitura) {
        cdsNavega->Last();
        CarregaDados();
    } else {
        NovoPaciente();
    }
}

// The base class may refuse the close by setting caNone. Only a close that goes ahead forgets the
// returned code, so a window that stays open keeps it.
void TfrmCadPac_Simpl::FormClose(QObject* Sender, TCloseAction& Action)
{
    TfrmCustomBase::FormClose(Sender, Action);
    if (Action != caNone) CodigoRetorno.clear();
}

// Gives the highest code in use plus one, within the range FXI to FXF when one is configured. With
// the range 1000 to 1999, no patient in it gives 1000, a highest code of 1500 gives 1501, and 1999
// shows the message and gives 0. With no range, a highest code of 42 gives 43 and an empty table
// gives 1. The code is not reserved, so another workstation can receive the same one; callers that
// save must refuse 0 and cope with a collision.
int TfrmCadPac_Simpl::ProximoCodigo()
{
    qint64 fxi = 0, fxf = 0;
    if (dmGeral && dmGeral->config && dmGeral->config->Active()) {
        if (TField* f = dmGeral->config->FindField(QStringLiteral("FXI"))) fxi = f->AsLargeInt();
        if (TField* f = dmGeral->config->FindField(QStringLiteral("FXF"))) fxf = f->AsLargeInt();
    }
    // 1.
    QVariant maximo;
    // The range counts only when both ends are set and in order. Otherwise the highest code of the
    // whole table is used.
    if (fxi != 0 && fxf != 0 && fxf >= fxi)
        maximo = Conexao()->selectValue(
            QStringLiteral("select max(codi_pacientes) as cod from pacientes where codi_pacientes between ? and ?"),
            {fxi, fxf});
    else
        maximo = Conexao()->selectValue(QStringLiteral("select max(codi_pacientes) as cod from pacientes"));
    // 2.
    if (maximo.isNull() || !maximo.isValid()) return fxi != 0 ? int(fxi) : 1;
    // 3.
    if (maximo.toLongLong() >= fxf && fxf > 0) {
        // Reached when the last code of the range is in use. The 0 returned below is no valid
        // code: SalvaPendencias and grava both stop on it.
        TFuncaoGeral::Mensagem(
            QStringLiteral("Código do paciente acima faixa alocada. Ver no Controle / Configurações / Impressora."));
        return 0;
    }
    // 4.
    return int(maximo.toLongLong() + 1);
}

// Leaves both datasets in insert state with the same proposed code and fills in the defaults. The
// code is provisional: it is worked out again when the patient is saved.
void TfrmCadPac_Simpl::NovoPaciente()
{
    const int codigo = ProximoCodigo();
    if (!cdsNavega->Active()) cdsNavega->Open();
    cdsNavega->Cancel();
    // The inserted row in the list only holds the code so that the bound box can show it. It is
    // never posted from here; localiza and SalvaPendencias cancel it.
    cdsNavega->Insert();
    cdsNavega->SetValue(QStringLiteral("CODI_PACIENTES"), codigo);
    // Opens cdsPaciente for the proposed code, which gives the insert below an open dataset with
    // its masks set, and clears the race, ethnicity and age left from the previous patient. It has
    // to come before Insert, because it closes the dataset and would discard the new row.
    CarregaDados();
    cdsPaciente->Cancel();
    cdsPaciente->Insert();
    cdsPaciente->SetValue(QStringLiteral("CODI_PACIENTES"), codigo);
    if (dmConexao) {
        bool ok = false;
        // City and unit codes are texts in the connection module. One that is not a number becomes
        // null, not 0, so the field counts as not filled in; for the city, SalvaPendencias then
        // asks for it.
        const int cidade = dmConexao->PrefeituraCidade.toInt(&ok);
        cdsPaciente->SetValue(QStringLiteral("CODI_CIDADES"), ok ? QVariant(cidade) : QVariant());
        cdsPaciente->SetValue(QStringLiteral("NOME_CIDADES"), dmConexao->NomeCidade);
        cdsPaciente->SetValue(QStringLiteral("CEPE_PACIENTES"),
                              dmConexao->PrefeituraCEP.isEmpty() ? QVariant() : QVariant(dmConexao->PrefeituraCEP));
        const int ups = dmConexao->CodigoUnidade.toInt(&ok);
        cdsPaciente->SetValue(QStringLiteral("UPS"), ok ? QVariant(ups) : QVariant());
        cdsPaciente->SetValue(QStringLiteral("UF"),
                              dmConexao->PrefeituraUF.isEmpty() ? QVariant() : QVariant(dmConexao->PrefeituraUF));
    }
    cdsPaciente->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    cdsPaciente->SetValue(QStringLiteral("FALECIDO"), QStringLiteral("N"));
    cdsPaciente->SetValue(QStringLiteral("DOADOR"), QStringLiteral("N"));
    // Set from the code looked up in FormShow, as there is no field for the country in this
    // window.
    cdsPaciente->SetValue(QStringLiteral("CODI_PAIS"), CodigoBrasil);
    cboxRaca->setCurrentIndex(-1);
    edtIdade->clear();
    dbedtNomePac->setFocus();
}

// Reads the patient whose code is current in cdsNavega and brings the unbound widgets into line
// with it. Unposted changes in cdsPaciente do not survive, since the dataset is closed and opened
// again. While m_carregando is set, mostraNome does nothing, so the load itself cannot put the row
// into edit.
void TfrmCadPac_Simpl::CarregaDados()
{
    m_carregando = true;
    cdsPaciente->Close();
    const QVariant codigo = cdsNavega->Active() ? cdsNavega->Value(QStringLiteral("CODI_PACIENTES")) : QVariant();
    cdsPaciente->ClearParams();
    // With no current code the query runs with -1, so the dataset is open even then and the field
    // accesses below still work.
    cdsPaciente->SetParams({codigo.isNull() ? QVariant(qint64(-1)) : QVariant(codigo.toLongLong())});
    cdsPaciente->Open();
    cdsPaciente->FieldByName(QStringLiteral("CPF"))->EditMask = QStringLiteral("999.999.999-99;0;_");
    cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->EditMask = QStringLiteral("99/99/9999;1;_");
    // The race whose code is the patient's (nothing unless exactly one).
    const QString raca = cdsPaciente->FieldByName(QStringLiteral("RACA"))->AsString();
    int indice = -1;
    if (!raca.isEmpty()) {
        int achados = 0;
        for (int i = 0; i < cboxRaca->count(); ++i)
            if (cboxRaca->itemData(i).toString() == raca) {
                indice = i;
                ++achados;
            }
        // Two items with the same code would make the choice a guess, so the box is left empty.
        // SalvaPendencias refuses an empty race box, which makes the user choose again.
        if (achados != 1) indice = -1;
    }
    {
        const QSignalBlocker b(cboxRaca);
        cboxRaca->setCurrentIndex(indice);
    }
    // Needs the race index set just above, because it decides from the text shown in the box. The
    // ethnicity is looked up only afterwards, when the box is known to be enabled.
    habilitaEtnia();
    if (dblookupEtnia->isEnabled()) {
        const QSignalBlocker b(dblookupEtnia);
        dblookupEtnia->setCurrentIndex(
            dblookupEtnia->findData(cdsPaciente->FieldByName(QStringLiteral("COD_ETNIA"))->Value().toLongLong()));
    }
    m_carregando = false;
    dbedtDtNascExit();
}

// The ethnicity is asked for the indigenous race only.
void TfrmCadPac_Simpl::habilitaEtnia()
{
    // The decision rests on the text of the race and not on its code. Switching to another race
    // also empties the ethnicity box, and cboxRacaExit then clears the field in the row.
    const bool indigena = RacaIndigena(textoRaca());
    dblookupEtnia->setEnabled(indigena);
    if (!indigena) {
        const QSignalBlocker b(dblookupEtnia);
        dblookupEtnia->setCurrentIndex(-1);
    }
}

// Gives an empty text when no race is selected, so callers need not test the index before passing
// it to RacaIndigena.
QString TfrmCadPac_Simpl::textoRaca() const { return cboxRaca->currentIndex() >= 0 ? cboxRaca->currentText() : QString(); }

void TfrmCadPac_Simpl::editaPaciente()
{
    // A row already in insert or edit is left as it is, so a new patient stays an insert. Handlers
    // can call this before each SetValue without checking the state.
    if (cdsPaciente->Active() && cdsPaciente->State() == TDataSetState::dsBrowse) cdsPaciente->Edit();
}

// ---------------------------------------------------------------- choosing a patient

// A code missing from the list (a patient saved at another workstation after
// the list was read) is looked for again in the database before a new
// patient is started.
void TfrmCadPac_Simpl::localiza(const QString& codigo)
{
    // Drops the provisional row that NovoPaciente put in the list. Otherwise the search could stop
    // at that row, which has a code but no saved patient.
    cdsNavega->Cancel();
    const qint64 numero = codigo.toLongLong();
    if (!cdsNavega->Locate(QStringLiteral("CODI_PACIENTES"), numero)) {
        cdsNavega->Close();
        cdsNavega->Open();
        if (!cdsNavega->Locate(QStringLiteral("CODI_PACIENTES"), numero)) {
            // The code typed is not kept for the new patient, who receives the next one from
            // ProximoCodigo. With 1500 as the highest code, typing 9000 starts patient 1501.
            NovoPaciente();
            return;
        }
    }
    CarregaDados();
}

// Leaving the code box loads the patient typed there, after pending changes have been dealt with.
// If the save is refused, the current patient stays on screen for correction.
void TfrmCadPac_Simpl::dbedtCodPacExit()
{
    // The text is copied before Cancel because the box is bound to the list, and cancelling the
    // list's edit can put the previous code back into it. The copy also outlives the new record
    // started when the user answers No to saving.
    const QString codigo = dbedtCodPac->text().trimmed();
    if (codigo.isEmpty()) return;
    cdsNavega->Cancel();
    if (!SalvaPendencias(true)) return;
    localiza(codigo);
}

void TfrmCadPac_Simpl::dbedtCodPacKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) {
        spbtnPesqPacClick();
        Key = 0;
    }
}

void TfrmCadPac_Simpl::spbtnPesqPacClick()
{
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (!codigo.isEmpty()) localiza(codigo);
}

// Takes a patient chosen elsewhere, through CodigoRetorno, along the same path as a typed code.
// Writing into the list shows the code in the bound box, from which dbedtCodPacExit reads it. An
// empty CodigoRetorno changes nothing.
void TfrmCadPac_Simpl::CarregaPaciente()
{
    if (CodigoRetorno.isEmpty()) return;
    if (cdsNavega->State() == TDataSetState::dsBrowse) cdsNavega->Edit();
    cdsNavega->SetValue(QStringLiteral("CODI_PACIENTES"), CodigoRetorno.toLongLong());
    dbedtCodPacExit();
}

// The letters are F for first, P for previous, N for next and L for last. The list moves first,
// and the patient is then read for the new position.
void TfrmCadPac_Simpl::navega(const QString& letra)
{
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsNavega, letra, true);
    CarregaDados();
}

void TfrmCadPac_Simpl::btnFirstClick() { navega(QStringLiteral("F")); }
void TfrmCadPac_Simpl::btnPriorClick() { navega(QStringLiteral("P")); }
void TfrmCadPac_Simpl::btnNextClick() { navega(QStringLiteral("N")); }
void TfrmCadPac_Simpl::btnLastClick() { navega(QStringLiteral("L")); }

// ---------------------------------------------------------------- fields

void TfrmCadPac_Simpl::mostraNome(QLineEdit* codigo, const char* campoNome, const QString& sql)
{
    // Skipped during a load because the joined query already brings the names.
    if (!cdsPaciente->Active() || m_carregando) return;
    TField* nome = cdsPaciente->FieldByName(QLatin1String(campoNome));
    const QString texto = codigo->text().trimmed();
    QVariant valor;
    bool ok = false;
    const qint64 numero = texto.toLongLong(&ok);
    // An empty, non-numeric or unknown code leaves valor null, so the name of the previous code is
    // cleared and does not stay beside a code it does not belong to.
    if (!texto.isEmpty() && ok && TFuncaoGeral::AbreSQL2(sql, {numero}) > 0) valor = dmGeral->SDS2->Fields().front()->Value();
    // Passing through the field without changing the code ends here. Without this test each visit
    // would put the row into edit and make it look changed.
    if (nome->Value() == valor) return;
    editaPaciente();
    nome->SetValue(valor);
}

void TfrmCadPac_Simpl::dbedtCodCidadeExit()
{
    mostraNome(dbedtCodCidade, "NOME_CIDADES", QStringLiteral("Select nome_cidades from cidades where codi_cidades = ?"));
}

void TfrmCadPac_Simpl::dbedtCodBairroExit()
{
    mostraNome(dbedtCodBairro, "NOME_BAIRROS", QStringLiteral("Select nome_bairros from bairros where codi_bairros = ?"));
}

void TfrmCadPac_Simpl::dbedtCodRuaExit()
{
    mostraNome(dbedtCodRua, "NOME_RUAS", QStringLiteral("Select nome_ruas from ruas where codi_ruas = ?"));
}

// The three search buttons follow the same order: the search fills the code box, the code goes to
// the record with the next field named as the one to follow, and the exit handler then fetches the
// name. The handler is called directly because the button takes no focus.
void TfrmCadPac_Simpl::spbtnPesqCidadeClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqCidade"), false, dbedtCodCidade, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsPaciente, dbedtCodCidade, dbedtCodBairro);
    dbedtCodCidadeExit();
}

void TfrmCadPac_Simpl::spbtnPesqBairroClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, dbedtCodBairro, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsPaciente, dbedtCodBairro, dbedtCodRua);
    dbedtCodBairroExit();
}

void TfrmCadPac_Simpl::spbtnPesqRuaClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqRua"), false, dbedtCodRua, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsPaciente, dbedtCodRua, dbedtNumero);
    dbedtCodRuaExit();
}

// Brings the typed CPF into the row, then checks it. 123.456.789-09 in the box is compared and
// stored as 12345678909, and an empty mask is stored as null. An empty CPF passes when the setting
// does not require one, and skips the search for duplicates. SalvaPendencias repeats these checks
// on the stored value.
bool TfrmCadPac_Simpl::ConfereCPFDigitado()
{
    // The digits typed (the mask's separators are not kept); an empty mask is no CPF.
    const QString texto = DataBinding::maskedValue(dbedtCPF).trimmed();
    if (texto != cdsPaciente->FieldByName(QStringLiteral("CPF"))->AsString().trimmed()) {
        editaPaciente();
        cdsPaciente->SetValue(QStringLiteral("CPF"), texto.isEmpty() ? QVariant() : QVariant(texto));
    }
    if (!TFuncaoConfig::ValidaCPF(dbedtCPF, CPFObrigatorio == QLatin1String("S"), true)) return false;
    if (texto.isEmpty()) return true;
    QString outro;
    // The code of this patient goes along with the CPF, and outro receives the text that
    // identifies the other patient in the message.
    if (CPFDuplicado(texto, cdsPaciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsLargeInt(), outro)) {
        TFuncaoGeral::Mensagem(QStringLiteral("CPF já existente para ") + outro, dbedtCPF);
        return false;
    }
    return true;
}

void TfrmCadPac_Simpl::dbedtCPFExit()
{
    // When the focus is moving to Cancel or Close the user is giving up the record, so no
    // complaint about the CPF gets in the way.
    QWidget* destino = QApplication::focusWidget();
    if (destino == btnCancelar || destino == btnFechar) return;
    ConfereCPFDigitado();
}

// Shows the age for the birth date in the row, counted at the session date. The box is cleared
// first, so a missing, invalid or future date leaves no age from an earlier patient. A birth date
// equal to the session date is accepted.
void TfrmCadPac_Simpl::dbedtDtNascExit()
{
    edtIdade->clear();
    if (!cdsPaciente->Active()) return;
    const QDate nasc = cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    if (!nasc.isValid()) return;
    if (nasc > TFuncaoGeral::DataSessao()) {
        if (m_carregando) return;
        TFuncaoGeral::Mensagem(QStringLiteral("Data de nascimento não pode ser superior a hoje."), dbedtDtNasc);
        return;
    }
    TFuncaoGeral::MostraIdade(edtIdade, nasc, TFuncaoGeral::DataSessao());
}

void TfrmCadPac_Simpl::cboxRacaClick() { habilitaEtnia(); }

// Writes the code of the selected race to the row, finding it by the text shown. With nothing
// selected the stored race is left alone. A disabled ethnicity box means the race is not
// indigenous, so any ethnicity kept from before is cleared as well.
void TfrmCadPac_Simpl::cboxRacaExit()
{
    if (cboxRaca->currentIndex() < 0 || !cdsPaciente->Active()) return;
    const int cod = TFuncaoConfig::CampoTabNome(QStringLiteral("RACA_COR"), cboxRaca->currentText(), QStringLiteral("COD"));
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("RACA"), QString::number(cod));
    if (!dblookupEtnia->isEnabled()) cdsPaciente->SetValue(QStringLiteral("COD_ETNIA"), QVariant());
}

// An empty selection is stored as null, which is what the check for the indigenous race in
// SalvaPendencias looks for.
void TfrmCadPac_Simpl::dblookupEtniaExit()
{
    if (!cdsPaciente->Active()) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("COD_ETNIA"),
                          dblookupEtnia->currentIndex() >= 0 ? dblookupEtnia->currentData() : QVariant());
}

// ---------------------------------------------------------------- save

bool TfrmCadPac_Simpl::falha(const QString& mensagem, QWidget* foco)
{
    TFuncaoGeral::Mensagem(mensagem, foco);
    return false;
}

// Returns true when the caller may go on: nothing was pending, the user chose to discard, or the
// save succeeded. False means that a check or the database refused, and the changes are still in
// the window. With Pergunta false the changes are saved without asking. Checks run in order and
// stop at the first failure, so the user sees one message at a time.
bool TfrmCadPac_Simpl::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (cdsNavega->Active()) cdsNavega->Cancel();
    // 2.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsPaciente, QStringLiteral("NOME_PACIENTES"),
                                            QString::fromLatin1(metaObject()->className()), SomenteLeitura))
        return true;
    // 3.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
            == mbNo) {
        // Discarding counts as success, because nothing pending remains and the caller can move on
        // to another patient.
        btnCancelarClick();
        return true;
    }
    // The race and ethnicity chosen reach the record before the checks.
    cboxRacaExit();
    // When the box is disabled, cboxRacaExit has already stored a null ethnicity, provided a race
    // is selected.
    if (dblookupEtnia->isEnabled()) dblookupEtniaExit();
    // 4.
    auto texto = [this](const char* c) { return cdsPaciente->FieldByName(QLatin1String(c))->AsString().trimmed(); };
    const QString codigo = texto("CODI_PACIENTES");
    if (codigo.isEmpty()) return falha(QStringLiteral("Código do Paciente não preenchido."), dbedtCodPac);
    if (texto("NMAE_PACIENTES").isEmpty()) return falha(QStringLiteral("Nome da mãe do paciente não preenchido."), dbedtNomeMae);
    if (texto("CODI_CIDADES").isEmpty()) return falha(QStringLiteral("Código do Município não preenchido."), dbedtCodCidade);
    if (texto("CODI_BAIRROS").isEmpty()) return falha(QStringLiteral("Bairro deve ser informado!"), dbedtCodBairro);
    if (texto("CODI_RUAS").isEmpty()) return falha(QStringLiteral("Logradouro deve ser informado!"), dbedtCodRua);
    // A house number of 0 is refused like an empty one.
    if (texto("NUME_PACIENTES").isEmpty() || texto("NUME_PACIENTES") == QLatin1String("0"))
        return falha(QStringLiteral("Número deve ser informado!"), dbedtNumero);
    if (FoneObrigatorio == QLatin1String("S") && texto("FONE_PACIENTES").isEmpty() && texto("FONE2").isEmpty())
        return falha(QStringLiteral("Digite um número de telefone"), dbedtFoneFixo);
    if (!TFuncaoConfig::ValidaCPF(dbedtCPF, CPFObrigatorio == QLatin1String("S"), false))
        return falha(QStringLiteral("CPF inválido!"), dbedtCPF);
    if (!texto("CPF").isEmpty()) {
        QString outro;
        if (CPFDuplicado(texto("CPF"), codigo.toLongLong(), outro))
            return falha(QStringLiteral("CPF já existente para ") + outro, dbedtCPF);
    }
    if (RGObrigatorio == QLatin1String("S") && texto("RGID_PACIENTES").isEmpty())
        return falha(QStringLiteral("Campo referente a identidade (número) deve ser preenchido"), dbedtIdent);
    const QDate nasc = cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    if (!nasc.isValid()) return falha(QStringLiteral("Data de Nascimento inválida."), dbedtDtNasc);
    // The birth date is taken at midnight and compared with the server's clock. Someone born today
    // passes, as 00:00 is not later than now, while tomorrow's date is refused.
    if (QDateTime(nasc, QTime(0, 0)) > TFuncaoGeral::DataHoraServidor())
        return falha(QStringLiteral("Data de Nascimento inválida."), dbedtDtNasc);
    if (!TFuncaoLocal::ValidaCNS(texto("NSUS"), codigo, true, true)) return false;
    if (texto("SEXO_PACIENTES").isEmpty()) return falha(QStringLiteral("Sexo do Paciente não preenchido."), dbcbbSexo);
    // Both conditions are needed: a stored race that matches no item of the list, or several,
    // leaves the box empty although the field has a value.
    if (texto("RACA").isEmpty() || cboxRaca->currentIndex() < 0)
        return falha(QStringLiteral("Raça do paciente DEVE ser informada."), cboxRaca);
    if (RacaIndigena(textoRaca()) && cdsPaciente->FieldByName(QStringLiteral("COD_ETNIA"))->IsNull())
        return falha(QStringLiteral("Etnia é obrigatória para a raça indígena."), nullptr);
    // 5.
    const bool novo = cdsPaciente->State() == TDataSetState::dsInsert
        || cdsPaciente->UpdateStatus() == TUpdateStatus::usInserted;
    // The code proposed when the record was started may have been used since, so a new patient
    // gets a fresh one just before saving. A code of 0 means that the range is full and nothing is
    // written.
    if (novo) {
        const int proximo = ProximoCodigo();
        if (proximo <= 0) return false;
        trocaCodigo(proximo);
    }
    // 6.
    if (!grava()) return false;
    const QString codigoFinal = texto("CODI_PACIENTES");
    // Tells the user when the number on screen was not the one saved: a record started as 1501 may
    // end as 1502 if 1501 was taken in the meantime. codigo was read before the exchange, and
    // codigoFinal after the save, which may have changed it again.
    if (novo && codigoFinal != codigo)
        TFuncaoGeral::Mensagem(QStringLiteral("Este paciente foi gravado com o código [ ") + codigoFinal
                               + QStringLiteral(" ]"));
    // The list is read again so that it contains the new code, then placed on the saved patient so
    // that navigation goes on from there.
    cdsNavega->Close();
    cdsNavega->Open();
    cdsNavega->Locate(QStringLiteral("CODI_PACIENTES"), codigoFinal.toLongLong());
    // 7. Only a save that committed is handed back.
    if (Origem > 0) {
        const int origem = Origem;
        // Cleared before the hand-over, so the same request is answered only once. The copy in
        // origem still says where the patient goes.
        Origem = 0;
        TRet_Pac::RetornaPaciente(origem, codigoFinal);
        fechaJanela();
    }
    return true;
}

void TfrmCadPac_Simpl::trocaCodigo(qint64 codigo)
{
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("CODI_PACIENTES"), codigo);
}

// Posts and applies the row. A code taken meanwhile by another workstation
// (the primary key refuses it) gives the next free code of the range.
bool TfrmCadPac_Simpl::grava()
{
    // An empty CPF is stored as null, not as blank text, so patients without one do not share an
    // equal value.
    if (cdsPaciente->FieldByName(QStringLiteral("CPF"))->AsString().trimmed().isEmpty())
        cdsPaciente->FieldByName(QStringLiteral("CPF"))->Clear();
    // Posts the edit still open in the dataset. It must come before the status is read, because
    // only a posted row shows whether it is an insert waiting to be applied.
    cdsPaciente->CheckBrowseMode();
    const bool novo = cdsPaciente->UpdateStatus() == TUpdateStatus::usInserted;
    DbConnection* conexao = Conexao();
    if (!conexao) return false;
    for (int tentativa = 1;; ++tentativa) {
        // Each attempt has its own pending apply and transaction, since a failed one cannot be
        // used again. The change is marked as done in the dataset only after the database has
        // committed; until then the row still counts as pending.
        TPendingApply aplicado;
        auto tr = conexao->startTransaction();
        try {
            aplicado.Apply(*tr, {cdsPaciente});
            tr->commit();
        } catch (const DbError& e) {
            // A rollback that fails as well is ignored, so the error that gets reported is the
            // original one.
            try {
                if (tr->isActive()) tr->rollback();
            } catch (...) {
            }
            // Only a new row can take another code; for an existing patient the code is their
            // identity. The key is recognised by the constraint name or, when that does not match,
            // by the text of the message.
            const bool colisao = novo
                && (e.constraintName.compare(QLatin1String("PK_PACIENTES"), Qt::CaseInsensitive) == 0
                    || TFuncaoGeral::ViolacaoChave(e.message(), QStringLiteral("PK_PACIENTES")));
            // Attempts 1 to 9 take another code and try again. A collision on attempt 10 is
            // reported like any other error, so the loop always ends.
            if (colisao && tentativa < 10) {
                const int codigo = ProximoCodigo();
                if (codigo <= 0) return false;
                cdsPaciente->Edit();
                cdsPaciente->SetValue(QStringLiteral("CODI_PACIENTES"), codigo);
                cdsPaciente->Post();
                continue;
            }
            // The error is shown here only when Reconcile returns false.
            if (!aplicado.Reconcile(e)) TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar o paciente: ") + e.message());
            return false;
        }
        aplicado.Commit();
        return true;
    }
}

void TfrmCadPac_Simpl::btnGravarClick()
{
    // After a successful save the window is ready for the next patient. The visibility test covers
    // a patient handed back to a caller, where SalvaPendencias has already closed the window.
    if (SalvaPendencias(false) && isVisible() && !SomenteLeitura) NovoPaciente();
}

// Cancel drops the edit in progress, and CancelUpdates drops a row that was posted but not
// applied, as remains after a save the database refused. Both are needed before a new record
// starts, or the refused row would stay pending.
void TfrmCadPac_Simpl::btnCancelarClick()
{
    cdsNavega->Cancel();
    cdsPaciente->Cancel();
    cdsPaciente->CancelUpdates();
    NovoPaciente();
}

// The same guards as the full register, then the row, in one transaction.
void TfrmCadPac_Simpl::btnExcluirClick()
{
    // A record still being inserted does not exist in the database, so there is nothing to delete.
    if (dbedtCodPac->text().trimmed().isEmpty() || dbedtNomePac->text().trimmed().isEmpty() || !cdsPaciente->Active()
        || cdsPaciente->IsEmpty() || cdsPaciente->State() == TDataSetState::dsInsert)
        return;
    const QString codigo = cdsPaciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsString();
    // The text is both the decision and the message: empty allows the deletion, anything else is
    // shown as the reason for refusing it.
    const QString motivo = MotivoBloqueioExclusaoPaciente(codigo);
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (Dialogs::message(TMsgIcon::Information, QStringLiteral("Morvexa"), QStringLiteral("Deseja Excluir o Registro?"),
                         mbYes | mbNo)
        == mbNo)
        return;
    cdsPaciente->Delete();
    // The result is the number of rows that failed. Above zero, the deletion is undone in the
    // dataset so that the patient is shown again, and the window stays on that record.
    if (cdsPaciente->ApplyUpdates(0) > 0) {
        cdsPaciente->CancelUpdates();
        return;
    }
    // Read again so that the deleted code leaves the list. The new record takes the highest
    // remaining code plus one, so deleting the last patient, 1501, makes 1501 the next code
    // proposed.
    cdsNavega->Close();
    cdsNavega->Open();
    NovoPaciente();
}

void TfrmCadPac_Simpl::btnFecharClick() { close(); }

// ---------------------------------------------------------------- events

bool TfrmCadPac_Simpl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        if (watched == dbedtCodPac || watched == dbedtCEP) {
            // F2 in the patient code box opens the search, and dbedtCodPacKeyDown sets the key to
            // 0 to say that it was used.
            if (watched == dbedtCodPac && RepassaTecla(event, [this](int& key) { dbedtCodPacKeyDown(key); })) return true;
            // Only printable characters other than digits are blocked. Tab, the arrows and
            // Backspace have empty or control text and pass through.
            if (!t.isEmpty() && t.at(0).isPrint() && !somenteDigitos(t.at(0))) return true;
        }
        // Offers the key to the shared search shortcut, together with the button of the field. The
        // key comes back as 0 when it was used, and the event then stops here.
        auto tecla = [&](const QString& form, QToolButton* b) {
            int key = k->key();
            TFuncaoLocal::TeclaPesquisa(form, b, key, false);
            return key == 0;
        };
        if (watched == dbedtCodCidade && tecla(QStringLiteral("frmMunicipio"), spbtnPesqCidade)) return true;
        if (watched == dbedtCodBairro && tecla(QStringLiteral("frmBairro"), spbtnPesqBairro)) return true;
        if (watched == dbedtCodRua && tecla(QStringLiteral("frmLogradouro"), spbtnPesqRua)) return true;
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtCodPac) dbedtCodPacExit();
        else if (watched == dbedtCodCidade) dbedtCodCidadeExit();
        else if (watched == dbedtCodBairro) dbedtCodBairroExit();
        else if (watched == dbedtCodRua) dbedtCodRuaExit();
        else if (watched == dbedtCPF) dbedtCPFExit();
        else if (watched == dbedtDtNasc) dbedtDtNascExit();
        else if (watched == cboxRaca) cboxRacaExit();
        else if (watched == dblookupEtnia) dblookupEtniaExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

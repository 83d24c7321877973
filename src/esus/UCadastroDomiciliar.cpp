/*
 * Edits the registration of a household: a main record in cdsFicha, one living-conditions row in
 * cdsCondMoradia and the linked families in cdsFamilias, on three tabs built in code. Moving to a
 * sheet runs AoMover, which loads the child lists, refreshes the names beside the codes and lets
 * AplicaTipoImovel enable or empty answers. The flag m_ajustando keeps these steps from triggering
 * one another, and m_filhasDe remembers whose children are loaded. Saving goes through
 * ValidaFicha, AntesDePostar and Aplica, where the three datasets are written in a single
 * transaction.
 */
#include "UCadastroDomiciliar.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ULayout.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralValidacao.h"
#include "UFuncaoLocal.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCadastroDomiciliar);

namespace {

using Opcoes = QList<QPair<QString, QVariant>>;
// Takes the plain char literals as UTF-8, so accented captions come out right; it also converts
// the char fields of kBuscas at run time.
QString S(const char* t) { return QString::fromUtf8(t); }

// A free function because its result is an argument of the base constructor, which runs before the
// members of this class exist. It tells the base which columns of DOMICILIO play the common roles
// of a sheet.
TfrmFichaEsus::TCampos campos()
{
    TfrmFichaEsus::TCampos c;
    c.cbo = QStringLiteral("CBO_PROFISSIONAL");
    c.data = QStringLiteral("DT_CADASTRO");
    c.origem = QStringLiteral("COD_DOMICILIO_ORIGEM");
    c.atualizacao = QStringLiteral("FICHA_ATUALIZADA");
    return c;
}

// The answers of the living-conditions tab, by column name. AplicaTipoImovel starts from this list
// and takes names away, then calls Controle on each one without a null test, so a column added
// here also needs a control registered under the same name in montaPaginas.
const QStringList kCondicoes = {
    QStringLiteral("COD_LOCAL_MORADIA"),      QStringLiteral("COD_TP_DOMICILIO"),     QStringLiteral("POSSUI_ENERGIA_ELETRICA"),
    QStringLiteral("NUM_COMODOS"),            QStringLiteral("NUM_MORADORES"),        QStringLiteral("COD_SITUACAO_MORADIA_TERRA"),
    QStringLiteral("COD_AREA_PROD_RURAL"),    QStringLiteral("COD_TP_ACESSO"),        QStringLiteral("COD_MAT_PAREDE_EXT"),
    QStringLiteral("COD_TP_ABASTEC_AGUA"),    QStringLiteral("COD_TP_TRATAMENTO_AGUA"), QStringLiteral("COD_TP_ESCOAM_SANIT"),
    QStringLiteral("COD_DEST_LIXO")};
// What an institution (types 7 to 11) does not answer.
const QStringList kForaDeInstituicao = {QStringLiteral("COD_AREA_PROD_RURAL"), QStringLiteral("COD_MAT_PAREDE_EXT"),
                                        QStringLiteral("NUM_COMODOS"), QStringLiteral("COD_SITUACAO_MORADIA_TERRA"),
                                        QStringLiteral("COD_TP_ACESSO"), QStringLiteral("COD_TP_DOMICILIO")};
// These two columns belong to the household record and not to the living conditions, so
// AplicaTipoImovel empties them through cdsFicha. They are open for an institution and cleared
// otherwise.
const QStringList kInstituicao = {QStringLiteral("NOME_INSTITUICAO"), QStringLiteral("NOME_RESPONSAVEL_TECNICO")};

// The second value is the stored code and does not follow the order of the amounts: three minimum
// wages is 7, while four is 5 and above four is 6. Keep the codes when reordering or adding
// entries, since both the combo and the families grid read them from here.
const Opcoes kRendas = {{S("1/4 de salário mínimo"), 1},  {S("Meio salário mínimo"), 2},   {S("Um salário mínimo"), 3},
                        {S("Dois salários mínimos"), 4},  {S("Três salários mínimos"), 7}, {S("Quatro salários mínimos"), 5},
                        {S("Acima de quatro salários mínimos"), 6}};

// Turns a stored income code into its caption, for example 7 into "Três salários mínimos". Null or
// a code outside the list gives an empty text, so null is not shown as if it were code 0.
QString textoRenda(const QVariant& v)
{
    for (const auto& r : kRendas)
        if (!v.isNull() && r.second.toInt() == v.toInt()) return r.first;
    return QString();
}

// The families grid shows the income and the move as words.
class TModeloFamilias : public TDataSetModel {
public:
    using TDataSetModel::TDataSetModel;
    // Columns 5 and 6 are positions in the SetColumns call of montaPaginas, FAMILIA_MUDOU and
    // RENDA_FAMILIAR. Inserting or moving a column there means changing these numbers as well.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Anything but S, including an empty value, reads as "Não". The other checks on this
        // column in the class also treat a family as moved out just when the value is S.
        if (role == Qt::DisplayRole && index.column() == 5) {
            const QString v = TDataSetModel::data(index, role).toString();
            return v == QLatin1String("S") ? S("Sim") : S("Não");
        }
        // The raw edit value is preferred for the income code; the display value serves when the
        // model has no valid edit value.
        if (role == Qt::DisplayRole && index.column() == 6) return textoRenda(TDataSetModel::data(index, Qt::EditRole).isValid()
                                                                                   ? TDataSetModel::data(index, Qt::EditRole)
                                                                                   : TDataSetModel::data(index, role));
        return TDataSetModel::data(index, role);
    }
};

} // namespace

TfrmCadastroDomiciliar::TfrmCadastroDomiciliar(QWidget* parent)
    : TfrmFichaEsus(parent, QStringLiteral("DOMICILIO"), QStringLiteral("CADASTRO_DOMICILIAR"), campos())
{
    setObjectName(QStringLiteral("frmCadastroDomiciliar"));
    setWindowTitle(QStringLiteral("Cadastro Domiciliar"));
    // Just the columns of d are selected: the joined tables decide which rows come and in what
    // order the names resolve, without adding foreign columns to the record that is edited.
    cdsFicha->CommandText = QStringLiteral(
        "select d.* from DOMICILIO d inner join UEFE u on u.CODI_UEFE = d.COD_UF inner join CIDADES c on c.CODI_CIDADES = "
        "d.COD_MUNICIPIO inner join BAIRROS b on b.CODI_BAIRROS = d.COD_BAIRRO inner join RUAS r on r.CODI_RUAS = d.COD_RUA "
        "order by d.DT_CADASTRO, d.COD");
    cdsFicha->UpdateTableName = QStringLiteral("DOMICILIO");
    cdsCondMoradia = new TClientDataSet(this, QStringLiteral("cdsCondMoradia"));
    cdsCondMoradia->CommandText = QStringLiteral("select * from DOMICILIO_COND_MORADIA where COD_DOMICILIO = ?");
    cdsCondMoradia->SetKeyFields({QStringLiteral("COD_DOMICILIO_COND_MORADIA")});
    // The query takes the household code as its parameter, and its two subselects fetch the name
    // and the SUS card of the person marked RESPONS = 'S' in the family. With "first 1" a family
    // that has more than one such person still yields a single value, which a subselect in a
    // column list requires.
    cdsFamilias = new TClientDataSet(this, QStringLiteral("cdsFamilias"));
    cdsFamilias->CommandText = QStringLiteral(
        "select df.*, (select first 1 f2.CODPESSOA || '-' || p.NOME_PACIENTES from FAMILIA2 f2 join PACIENTES p on "
        "p.CODI_PACIENTES = f2.CODPESSOA where f2.CODFAMILIA = df.COD_FAMILIA and f2.RESPONS = 'S') as VIEW_RESPONSAVEL, "
        "(select first 1 p.NSUS from FAMILIA2 f2 join PACIENTES p on p.CODI_PACIENTES = f2.CODPESSOA where f2.CODFAMILIA = "
        "df.COD_FAMILIA and f2.RESPONS = 'S') as VIEW_CNS_RESPONSAVEL from DOMICILIO_FAMILIA df where df.COD_DOMICILIO = ? "
        "order by df.COD_DOMICILIO_FAMILIA");
    cdsFamilias->UpdateTableName = QStringLiteral("DOMICILIO_FAMILIA");
    cdsFamilias->SetKeyFields({QStringLiteral("COD_DOMICILIO_FAMILIA")});
    // The VIEW_ columns are computed by the subselects and do not exist in DOMICILIO_FAMILIA, so
    // they are taken out of the update. This is done after opening because the flags sit on the
    // fields, and abreFilhas closes and opens the dataset again for another household.
    cdsFamilias->AfterOpen = [](TClientDataSet& ds) {
        for (const auto& f : ds.Fields())
            if (f->FieldName.startsWith(QLatin1String("VIEW_"), Qt::CaseInsensitive)) f->InUpdate = false;
    };
    for (TClientDataSet* ds : {cdsCondMoradia, cdsFamilias}) CapturaErros(ds);
    m_textos.codigoGerado = QStringLiteral("Cadastro Domiciliar foi gerado com o código ");
    m_textos.erroGravar = QStringLiteral("Erro ao gravar cadastro domiciliar!");
    m_textos.naoLocalizado = QStringLiteral("Cadastro Domiciliar não localizado!");
    m_textos.exclusaoEmEdicao = QStringLiteral("Não é possível excluir, pois o cadastro domiciliar está em edição");
    m_textos.confirmaExclusao = QStringLiteral("Confirma a exclusão do cadastro domiciliar? ");
    m_textos.atualizacaoEmEdicao = QStringLiteral("O Cadastro Domiciliar que você está tentando gerar atualização está em edição.\r\n"
                                                  "Por favor salve ou cancele as alterações pendentes para gerar uma atualização.");
    m_textos.nomePesquisa = QStringLiteral("Cadastro Domiciliar");
    // Shows whether the sheet is an update of an earlier one. The user cannot change it: the box
    // is disabled and takes no focus, while the checks elsewhere read the column FICHA_ATUALIZADA.
    auto* atualizada = new TDBCheckEsus(QStringLiteral("Ficha de Atualização"), cdsFicha, QStringLiteral("FICHA_ATUALIZADA"), this);
    atualizada->setEnabled(false);
    atualizada->setFocusPolicy(Qt::NoFocus);
    cabecalho->addWidget(atualizada, 0, 4);
    // The pages come after the datasets because their controls and the grid model are bound to
    // cdsFicha, cdsCondMoradia and cdsFamilias while they are built.
    montaPaginas();
    resize(640, 700);
}

// ---------------------------------------------------------------- layout

QWidget* TfrmCadastroDomiciliar::codigoComNome(const QString& campo, const QString& titulo, const QString& janela, QWidget* pai,
                                                QGridLayout* grade)
{
    // Builds one row with a code field, a search button and a name label, and enters it in four
    // maps: m_controles and m_nomes find the field and the label by column, m_pesquisas leads from
    // the widget back to the column for the key filter, and m_janelas gives the window for F3. The
    // name is looked up when editing ends.
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("dbedt") + campo);
    // Nine digits at most, up to 999999999, which fits in a 32-bit integer; together with the
    // digit validator below this lets the text be converted without overflow.
    e->setMaxLength(9);
    e->setMaximumWidth(90);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    DataBinding::bindEdit(e, cdsFicha, campo);
    auto* b = new QToolButton(pai);
    b->setObjectName(QStringLiteral("spbtn") + campo);
    b->setText(QStringLiteral("..."));
    // Without focus, a click on the button does not take the cursor out of the code field, so
    // editingFinished does not fire in front of the search.
    b->setFocusPolicy(Qt::NoFocus);
    auto* n = new QLabel(pai);
    n->setObjectName(QStringLiteral("lbl") + campo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(e);
    linha->addWidget(b);
    linha->addWidget(n, 1);
    // The row is read once, before the first cell is added. Asking rowCount again for the second
    // cell would give the next row and part the label from its field.
    const int r = grade->rowCount();
    grade->addWidget(rotulo(titulo, e, pai), r, 0);
    grade->addLayout(linha, r, 1);
    m_controles.insert(campo, e);
    m_nomes.insert(campo, n);
    m_pesquisas.insert(e, campo);
    m_janelas.insert(campo, janela);
    e->installEventFilter(this);
    connect(b, &QToolButton::clicked, this, [this, campo] { pesquisaEndereco(campo); });
    connect(e, &QLineEdit::editingFinished, this, [this, campo] { mostraNome(campo); });
    return e;
}

void TfrmCadastroDomiciliar::montaPaginas()
{
    pgcFicha = componente<QTabWidget>(this, "pgcFicha");
    corpo->addWidget(pgcFicha, 1);
    auto pagina = [this](const QString& titulo, const char* nome) {
        auto* p = componente<QWidget>(pgcFicha, nome);
        pgcFicha->addTab(p, titulo);
        return p;
    };
    // Creates an option group bound to a column and registers it in m_controles, which is how
    // AplicaTipoImovel and ValidaFicha reach it later.
    auto grupo = [this](TClientDataSet* ds, const QString& campo, const QString& titulo, const Opcoes& opcoes, QWidget* pai, int colunas) {
        auto* g = new TDBGrupoOpcoes(titulo, ds, campo, opcoes, pai, colunas);
        m_controles.insert(campo, g);
        return g;
    };
    // Creates a bound text field and registers it under its column. With digitos the validator
    // accepts digits alone; the field may still be empty, because \d* matches an empty text, so
    // required values are left to ValidaFicha.
    auto edita = [this](TClientDataSet* ds, const QString& campo, int tamanho, QWidget* pai, bool digitos = false) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("dbedt") + campo);
        e->setMaxLength(tamanho);
        if (digitos) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        DataBinding::bindEdit(e, ds, campo);
        m_controles.insert(campo, e);
        return e;
    };

    // --- identification
    tsIdentificacao = pagina(S("Identificação"), "tsIdentificacao");
    auto* g = new QGridLayout(tsIdentificacao);
    codigoComNome(QStringLiteral("COD_MICROAREA"), S("Microárea:"), QStringLiteral("frm_microarea"), tsIdentificacao, g);
    auto* tipo = new QComboBox(tsIdentificacao);
    tipo->setObjectName(QStringLiteral("dblkcbbTIPO_IMOVEL"));
    // The numbers are the stored codes, and AplicaTipoImovel compares them: 1 is a household and 7
    // to 11 are the institutions. "Outros" is 99, so the position in the list must not be taken
    // for the code.
    const Opcoes tipos = {{S("Domicílio"), 1}, {S("Comércio"), 2}, {S("Terreno baldio"), 3},
                          {S("Ponto Estratégico (cemitério, borracharia, ferro-velho, etc)"), 4}, {S("Escola"), 5}, {S("Creche"), 6},
                          {S("Abrigo"), 7}, {S("Instituição de longa permanência para idosos"), 8}, {S("Unidade prisional"), 9},
                          {S("Unidade de medida sócio educativa"), 10}, {S("Delegacia"), 11}, {S("Estabelecimento religioso"), 12},
                          {S("Outros"), 99}};
    for (const auto& t : tipos) tipo->addItem(t.first, t.second);
    DataBinding::bindComboBox(tipo, cdsFicha, QStringLiteral("TIPO_IMOVEL"));
    m_controles.insert(QStringLiteral("TIPO_IMOVEL"), tipo);
    // The signal activated comes from a choice by the user and not from setCurrentIndex, so
    // filling the combo from the record does not apply the rules by this path; AoMover does that
    // when the sheet changes.
    connect(tipo, qOverload<int>(&QComboBox::activated), this, &TfrmCadastroDomiciliar::AplicaTipoImovel);
    int r = g->rowCount();
    g->addWidget(rotulo(S("Tipo de Imóvel:"), tipo, tsIdentificacao), r, 0);
    g->addWidget(tipo, r, 1);
    auto* recusa = new QGroupBox(S(" Termo de Recusa do cadastro domiciliar da Atenção Básica "), tsIdentificacao);
    auto* chkRecusa = new QCheckBox(S("Usuário recusou o cadastro por meio do Termo de Recusa do Cadastro"), recusa);
    chkRecusa->setObjectName(QStringLiteral("dbchkRECUSOU_CADASTRO_DOMICILIO"));
    DataBinding::bindCheckBox(chkRecusa, cdsFicha, QStringLiteral("RECUSOU_CADASTRO_DOMICILIO"));
    (new QVBoxLayout(recusa))->addWidget(chkRecusa);
    m_controles.insert(QStringLiteral("RECUSOU_CADASTRO_DOMICILIO"), chkRecusa);
    // The refusal weighs more than the kind of property in AplicaTipoImovel, so a click on it goes
    // through the same method, which then closes the living conditions and the families.
    connect(chkRecusa, &QCheckBox::clicked, this, &TfrmCadastroDomiciliar::AplicaTipoImovel);
    g->addWidget(recusa, g->rowCount(), 0, 1, 2);
    auto* uf = new QComboBox(tsIdentificacao);
    uf->setObjectName(QStringLiteral("dblkcbbCOD_UF"));
    DataBinding::bindComboBox(uf, cdsFicha, QStringLiteral("COD_UF"));
    m_controles.insert(QStringLiteral("COD_UF"), uf);
    r = g->rowCount();
    g->addWidget(rotulo(QStringLiteral("UF:"), uf, tsIdentificacao), r, 0);
    g->addWidget(uf, r, 1);
    codigoComNome(QStringLiteral("COD_MUNICIPIO"), S("Município:"), QStringLiteral("frmMunicipio"), tsIdentificacao, g);
    codigoComNome(QStringLiteral("COD_BAIRRO"), S("Bairro:"), QStringLiteral("frmBairro"), tsIdentificacao, g);
    codigoComNome(QStringLiteral("COD_RUA"), S("Logradouro:"), QStringLiteral("frmLogradouro"), tsIdentificacao, g);
    // This label has no column of its own in the sheet. It is entered in m_nomes under
    // TIPO_LOGRADOURO so that mostraNome can fill it whenever COD_RUA is resolved, and ValidaFicha
    // reads its text to tell whether the street has a type.
    auto* tipoLogr = componente<QLabel>(tsIdentificacao, "lblTipoLogradouro");
    m_nomes.insert(QStringLiteral("TIPO_LOGRADOURO"), tipoLogr);
    r = g->rowCount();
    g->addWidget(new QLabel(S("Tipo Logr.:"), tsIdentificacao), r, 0);
    g->addWidget(tipoLogr, r, 1);
    // Adds a caption and its control on the next free row. The row number is taken before either
    // is added, since adding the caption already makes the grid longer.
    auto campo = [&](const QString& titulo, QWidget* w) {
        const int l = g->rowCount();
        g->addWidget(rotulo(titulo, w, tsIdentificacao), l, 0);
        g->addWidget(w, l, 1);
    };
    campo(QStringLiteral("CEP:"), edita(cdsFicha, QStringLiteral("CEP"), 8, tsIdentificacao, true));
    campo(S("Número:"), edita(cdsFicha, QStringLiteral("NUMERO"), 10, tsIdentificacao));
    auto* semNumero = new QCheckBox(S("Sem número"), tsIdentificacao);
    semNumero->setObjectName(QStringLiteral("dbchkSEM_NUMERO"));
    DataBinding::bindCheckBox(semNumero, cdsFicha, QStringLiteral("SEM_NUMERO"));
    m_controles.insert(QStringLiteral("SEM_NUMERO"), semNumero);
    // The handler reads the field and not the box, so the binding is made before this connect: Qt
    // runs slots in the order of connection. When the field holds S the house number is emptied,
    // and AoMover then sets whether NUMERO can be typed in.
    connect(semNumero, &QCheckBox::clicked, this, [this] {
        if (m_ajustando) return;
        if (CampoTexto(QStringLiteral("SEM_NUMERO")) == QLatin1String("S")) limpa(cdsFicha, {QStringLiteral("NUMERO")});
        AoMover();
    });
    g->addWidget(semNumero, g->rowCount(), 1);
    campo(QStringLiteral("Complemento:"), edita(cdsFicha, QStringLiteral("COMPLEMENTO"), 256, tsIdentificacao));
    campo(QStringLiteral("Tam. Terreno:"), edita(cdsFicha, QStringLiteral("TAMANHO_TERRENO"), 50, tsIdentificacao));
    auto* aluguel = edita(cdsFicha, QStringLiteral("VALOR_ALUGUEL"), 12, tsIdentificacao);
    // Up to nine digits, then optionally a comma or a point with up to two decimals. The longest
    // value, such as 123456789,12, has 9 + 1 + 2 = 12 characters, which is the length given to the
    // field above.
    aluguel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}([,.]\\d{0,2})?")), aluguel));
    campo(QStringLiteral("Vlr Aluguel:"), aluguel);
    auto* inst = new QGroupBox(S(" Instituição de Permanência "), tsIdentificacao);
    auto* gi = new QGridLayout(inst);
    QWidget* w = edita(cdsFicha, QStringLiteral("NOME_INSTITUICAO"), 100, inst);
    gi->addWidget(rotulo(S("Nome da Instituição"), w, inst), 0, 0);
    gi->addWidget(w, 0, 1);
    w = edita(cdsFicha, QStringLiteral("NOME_RESPONSAVEL_TECNICO"), 70, inst);
    gi->addWidget(rotulo(S("Nome do Responsável Técnico"), w, inst), 1, 0);
    gi->addWidget(w, 1, 1);
    g->addWidget(inst, g->rowCount(), 0, 1, 2);
    g->setRowStretch(g->rowCount(), 1);

    // --- living conditions
    tsCondMoradia = pagina(S("Condições Moradia"), "tsCondMoradia");
    auto* gc = new QGridLayout(tsCondMoradia);
    // Places a widget on the next free row across both columns, so the groups stack in the order
    // of the calls below, with the two number fields between them on rows split into caption and
    // field.
    auto lugar = [gc](QWidget* x, int colunas = 2) { gc->addWidget(x, gc->rowCount(), 0, 1, colunas); };
    // The code 84, rural, is compared by AplicaTipoImovel and ValidaFicha to decide on the land
    // tenure question. A change of the answer therefore applies the rules again at once.
    auto* local = grupo(cdsCondMoradia, QStringLiteral("COD_LOCAL_MORADIA"), S(" Localização "), {{S("Urbana"), 83}, {S("Rural"), 84}},
                        tsCondMoradia, 2);
    connect(local, &TDBGrupoOpcoes::alterado, this, &TfrmCadastroDomiciliar::AplicaTipoImovel);
    lugar(local);
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_TP_DOMICILIO"), S(" Tipo de Domicilio "),
                {{S("Casa"), 85}, {S("Apartamento"), 86}, {S("Cômodo"), 87}, {S("Outro"), 88}}, tsCondMoradia, 4));
    lugar(grupo(cdsCondMoradia, QStringLiteral("POSSUI_ENERGIA_ELETRICA"), S("Energia Elétrica:"),
                {{S("Rede Pública"), QStringLiteral("REDE_PUBLICA")}, {S("Gerador"), QStringLiteral("GERADOR")},
                 {S("Outros"), QStringLiteral("OUTROS")}, {S("Não Possui"), QStringLiteral("NAO_POSSUI")}},
                tsCondMoradia, 4));
    // These two are plain numbers and not options; four digits allow 0 to 9999. An institution is
    // asked for the residents but not for the rooms.
    for (const auto& n : QList<QPair<QString, QString>>{{QStringLiteral("NUM_COMODOS"), S("Nº de Comodos: ")},
                                                        {QStringLiteral("NUM_MORADORES"), S("Nº de Moradores: ")}}) {
        QLineEdit* e = edita(cdsCondMoradia, n.first, 4, tsCondMoradia, true);
        const int l = gc->rowCount();
        gc->addWidget(rotulo(n.second, e, tsCondMoradia), l, 0);
        gc->addWidget(e, l, 1);
    }
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_SITUACAO_MORADIA_TERRA"), S(" Situação da Moradia / Posse da Terra "),
                {{S("Próprio"), 75}, {S("Financiado"), 76}, {S("Alugado"), 77}, {S("Arrendado"), 78}, {S("Cedido"), 79},
                 {S("Ocupação"), 80}, {S("Situação de Rua"), 81}, {S("Outra"), 82}},
                tsCondMoradia, 4));
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_AREA_PROD_RURAL"), S(" Condição de Posse e Uso da Terra "),
                {{S("Proprietário"), 101}, {S("Parceiro(a) / Meeiro(a)"), 102}, {S("Assentado(a)"), 103}, {S("Posseiro"), 104},
                 {S("Arrendatário(a)"), 105}, {S("Comodatário(a)"), 106}, {S("Beneficiário(a) do Banco da Terra "), 107},
                 {S("Não se Aplica"), 108}},
                tsCondMoradia, 4));
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_TP_ACESSO"), S(" Tipo de Acesso ao Domicílio "),
                {{S("Pavimento"), 89}, {S("Chão Batido"), 90}, {S("Fluvial"), 91}, {S("Outro"), 92}}, tsCondMoradia, 4));
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_MAT_PAREDE_EXT"), S(" Mat. Predominante na Construção das Paredes Externas "),
                {{S("Alvenaria/Tijolo com Revestimento"), 109}, {S("Alvenaria/Tijolo sem Revestimento"), 110},
                 {S("Taipa com Revestimento"), 111}, {S("Taipa sem Revestimento"), 112}, {S("Madeira Emparelhada"), 113},
                 {S("Material Aproveitado"), 114}, {S("Palha"), 115}, {S("Outro Material"), 116}},
                tsCondMoradia, 2));
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_TP_ABASTEC_AGUA"), S(" Abastecimento de Água "),
                {{S("Rede Encanada até o Domicílio"), 117}, {S("Poço / Nascente no Domicílio"), 118}, {S("Cisterna"), 119},
                 {S("Carro Pipa"), 120}, {S("Outro"), 121}},
                tsCondMoradia, 3));
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_TP_TRATAMENTO_AGUA"), S(" Tratamento de Água no Domicílio "),
                {{S("Filtração"), 97}, {S("Fervura"), 98}, {S("Cloração"), 99}, {S("Mineral"), 152}, {S("Sem Tratamento"), 100}},
                tsCondMoradia, 5));
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_TP_ESCOAM_SANIT"), S(" Forma de Escoamento Sanitário "),
                {{S("Rede Coletora de Esgoto ou Pluvial"), 122}, {S("Fossa Séptica"), 123}, {S("Fossa Rudimentar"), 124},
                 {S("Direto para um Rio, Lago ou Mar"), 125}, {S("Céu Aberto"), 126}, {S("Outra Forma"), 127}},
                tsCondMoradia, 3));
    lugar(grupo(cdsCondMoradia, QStringLiteral("COD_DEST_LIXO"), S(" Destino do Lixo "),
                {{S("Coletado"), 93}, {S("Queimado/Enterrado"), 94}, {S("Céu Aberto"), 95}, {S("Outro"), 96}}, tsCondMoradia, 4));
    gc->setRowStretch(gc->rowCount(), 1);

    // --- families
    tsFamilias = pagina(S("Famílias"), "tsFamilias");
    auto* gf = new QGridLayout(tsFamilias);
    edtCodFamilia = componente<QLineEdit>(tsFamilias, "edtCodFamilia");
    edtCodFamilia->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtCodFamilia));
    edtCodFamilia->setMaximumWidth(90);
    edtCodFamilia->installEventFilter(this);
    spbtnFamilia = botao<QToolButton>(tsFamilias, "spbtnFamilia", QStringLiteral("..."));
    // As with the address searches, the button takes no focus, so clicking it does not first end
    // the editing of the code and run PesquisaFamilia(false).
    spbtnFamilia->setFocusPolicy(Qt::NoFocus);
    lblResponsavel = componente<QLabel>(tsFamilias, "lblResponsavel");
    auto* lf = new QHBoxLayout;
    lf->addWidget(edtCodFamilia);
    lf->addWidget(spbtnFamilia);
    lf->addWidget(lblResponsavel, 1);
    gf->addWidget(rotulo(S("Família:"), edtCodFamilia, tsFamilias), 0, 0);
    gf->addLayout(lf, 0, 1);
    spnMes = componente<QSpinBox>(tsFamilias, "spnMes");
    spnMes->setRange(1, 12);
    spnAno = componente<QSpinBox>(tsFamilias, "spnAno");
    spnAno->setAccessibleName(QStringLiteral("Ano"));
    // The range is just what the spin box accepts; that the month is not in the future is checked
    // by ValidaFamilia when the family is added.
    spnAno->setRange(1900, 2999);
    auto* lr = new QHBoxLayout;
    lr->addWidget(spnMes);
    lr->addWidget(spnAno);
    lr->addStretch();
    gf->addWidget(rotulo(S("Reside Desde (Mês/Ano):"), spnMes, tsFamilias), 1, 0);
    gf->addLayout(lr, 1, 1);
    chkMudou = botao<QCheckBox>(tsFamilias, "chkMudou", S("Mudou-se"));
    gf->addWidget(chkMudou, 2, 1);
    cbbRenda = componente<QComboBox>(tsFamilias, "cbbRenda");
    for (const auto& rr : kRendas) cbbRenda->addItem(rr.first, rr.second);
    gf->addWidget(rotulo(S("Renda Familiar:"), cbbRenda, tsFamilias), 3, 0);
    gf->addWidget(cbbRenda, 3, 1);
    btnAdicionaFamilia = botao<QPushButton>(tsFamilias, "btnAdicionaFamilia", S("Adicionar"));
    btnExcluiFamilia = botao<QPushButton>(tsFamilias, "btnExcluiFamilia", S("Excluir"));
    gf->addLayout(linhaDeBotoes({btnAdicionaFamilia, btnExcluiFamilia}), 4, 0, 1, 2);
    grdFamilias = componente<QTableView>(tsFamilias, "grdFamilias");
    m_modeloFamilias = new TModeloFamilias(cdsFamilias, this);
    // The order matters to TModeloFamilias, which replaces the values at index 5 and 6 by words.
    // The names and the captions are matched by position, so both lists must keep the same length.
    m_modeloFamilias->SetColumns({QStringLiteral("COD_FAMILIA"), QStringLiteral("VIEW_RESPONSAVEL"), QStringLiteral("VIEW_CNS_RESPONSAVEL"),
                                  QStringLiteral("RESIDE_DESDE_MES"), QStringLiteral("RESIDE_DESDE_ANO"), QStringLiteral("FAMILIA_MUDOU"),
                                  QStringLiteral("RENDA_FAMILIAR")},
                                 {S("Cod. Fam."), S("Responsável Fam."), S("Cartão SUS Resp."), S("Reside Desde (Mês)"),
                                  S("Reside Desde (Ano)"), S("Mudou-se"), S("Renda Familiar")});
    grdFamilias->setModel(m_modeloFamilias);
    grdFamilias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFamilias->horizontalHeader()->setStretchLastSection(true);
    gf->addWidget(grdFamilias, 5, 0, 1, 2);
    gf->setRowStretch(5, 1);
    // The button opens the search dialog, while leaving the field or pressing Enter just resolves
    // the code that was typed.
    connect(spbtnFamilia, &QToolButton::clicked, this, [this] { PesquisaFamilia(true); });
    connect(edtCodFamilia, &QLineEdit::editingFinished, this, [this] { PesquisaFamilia(false); });
    // The input fields are not bound to the dataset: they are checked, copied into a new row and
    // then reset. When the check fails they keep their contents, so the user can correct them.
    connect(btnAdicionaFamilia, &QPushButton::clicked, this, [this] {
        if (ValidaFamilia()) {
            AdicionaFamilia();
            LimpaFamilia();
        }
    });
    connect(btnExcluiFamilia, &QPushButton::clicked, this, &TfrmCadastroDomiciliar::ExcluiFamilia);
    // Connected after setModel, because setting a model gives the view a new selection model. Rows
    // of the view count from 0 and record numbers from 1, so row 2 becomes record 3. A dataset in
    // edit or insert is left where it is. ExcluiFamilia relies on this, since it deletes the
    // current record and not the selected row.
    connect(grdFamilias->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && cdsFamilias->Active() && cdsFamilias->State() == TDataSetState::dsBrowse) cdsFamilias->SetRecNo(i.row() + 1);
    });
}

bool TfrmCadastroDomiciliar::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the family code and on the address code fields. For the address fields F2
    // opens the search of this class, and F3 passes the window named in m_janelas to
    // TeclaPesquisa; for the family both keys go to TeclaPesquisa with its button. Returning true
    // stops the key there, and other events go on to the base.
    if (event->type() == QEvent::KeyPress) {
        int tecla = static_cast<QKeyEvent*>(event)->key();
        if (watched == edtCodFamilia && (tecla == Qt::Key_F2 || tecla == Qt::Key_F3)) {
            TFuncaoLocal::TeclaPesquisa(QStringLiteral("frm_familia"), spbtnFamilia, tecla, false);
            return true;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && m_pesquisas.contains(w) && (tecla == Qt::Key_F2 || tecla == Qt::Key_F3)) {
            const QString campo = m_pesquisas.value(w);
            if (tecla == Qt::Key_F2) pesquisaEndereco(campo);
            else TFuncaoLocal::TeclaPesquisa(m_janelas.value(campo), nullptr, tecla, false);
            return true;
        }
    }
    return TfrmFichaEsus::eventFilter(watched, event);
}

// ---------------------------------------------------------------- lookups

namespace {
// Describes the lookup of one code column: the query for its name, used by mostraNome, and the
// query and captions of the dialog, used by pesquisaEndereco.
struct TBusca {
    const char* campo;
    const char* sql;          // name of a code
    const char* pesquisa;     // the search's SQL
    const char* nome;
    const char* titulo;
};
// The dialog queries must name their columns COD and NOME, whatever the table calls them, since
// pesquisaEndereco asks for these names; the street query also gives TIPO. The first query of an
// entry takes the code as its single parameter.
const TBusca kBuscas[] = {
    {"COD_MUNICIPIO", "select NOME_CIDADES from CIDADES where CODI_CIDADES = ?",
     "select CODI_CIDADES as COD, NOME_CIDADES as NOME from CIDADES order by NOME_CIDADES", "Município", "Nome do Município"},
    {"COD_BAIRRO", "select NOME_BAIRROS from BAIRROS where CODI_BAIRROS = ?",
     "select CODI_BAIRROS as COD, NOME_BAIRROS as NOME from BAIRROS order by NOME_BAIRROS", "Bairro", "Nome do Bairro"},
    {"COD_RUA", "select NOME_RUAS from RUAS where CODI_RUAS = ?",
     "select r.CODI_RUAS as COD, r.NOME_RUAS as NOME, t.NOME as TIPO from RUAS r left join RUAS_TIPOS t on t.CODIGO = r.COD_TIPO "
     "order by r.NOME_RUAS",
     "Rua", "Nome da Rua"},
    {"COD_MICROAREA", "select DESCRICAO from MICROAREA where COD = ?",
     "select COD, DESCRICAO as NOME from MICROAREA order by DESCRICAO", "Microárea", "Descrição"},
};
// Finds the entry by an exact, case-sensitive match of the column name. The pointer leads into a
// static table, so it stays valid; a column without a lookup gives null, which both callers test.
const TBusca* busca(const QString& campo)
{
    for (const TBusca& b : kBuscas)
        if (campo == QLatin1String(b.campo)) return &b;
    return nullptr;
}
} // namespace

void TfrmCadastroDomiciliar::mostraNome(const QString& campo)
{
    // Writes the name belonging to the current code into the label beside it. It reads the value
    // from the dataset and not from the text field, and an empty or unknown code leaves the label
    // empty. ValidaFicha depends on that: it takes an empty label as a code that was not found.
    const TBusca* b = busca(campo);
    QLabel* l = Nome(campo);
    if (!b || !l || !cdsFicha->Active()) return;
    const QVariant codigo = cdsFicha->Value(campo);
    QString nome;
    if (!codigo.isNull() && !codigo.toString().isEmpty())
        nome = dmConexao->SQLConexao.selectValue(QLatin1String(b->sql), {codigo.toLongLong()}).toString().trimmed();
    l->setText(nome);
    // The street also determines its type. A street without a type finds no row in this join,
    // which empties the type label even though the street's own name was found; ValidaFicha
    // reports that case with a message of its own.
    if (campo == QLatin1String("COD_RUA")) {
        const QString tipo = codigo.isNull() ? QString()
                                             : dmConexao->SQLConexao
                                                   .selectValue(QStringLiteral("select t.NOME from RUAS r join RUAS_TIPOS t on t.CODIGO = "
                                                                               "r.COD_TIPO where r.CODI_RUAS = ?"),
                                                                {codigo.toLongLong()})
                                                   .toString()
                                                   .trimmed();
        Nome(QStringLiteral("TIPO_LOGRADOURO"))->setText(tipo);
    }
    // A typed code that names nothing is emptied.
    if (nome.isEmpty() && !codigo.isNull() && EmEdicao() && !m_ajustando) cdsFicha->FieldByName(campo)->Clear();
}

void TfrmCadastroDomiciliar::pesquisaEndereco(const QString& campo)
{
    const TBusca* b = busca(campo);
    // A column without a lookup, a closed dataset or a locked sheet ends the call before a dialog
    // is created. F2 also comes this way, so the lock holds for the key as it does for the button.
    if (!b || !cdsFicha->Active() || Bloqueada()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), S(b->titulo), QStringLiteral("E"), 280);
    if (campo == QLatin1String("COD_RUA")) p->AdicionaColuna(QStringLiteral("TIPO"), QStringLiteral("Tipo Logradouro"), QStringLiteral("E"), 120);
    const QString codigo = p->Pesquisa(S(b->nome), QStringLiteral("COD"), QStringLiteral("NOME"), QLatin1String(b->pesquisa), false);
    // An empty result means nothing was chosen, and the sheet is then neither put into edit nor
    // changed.
    if (codigo.isEmpty()) return;
    EditaSeNecessario();
    cdsFicha->SetValue(campo, codigo.toLongLong());
    mostraNome(campo);
}

// ---------------------------------------------------------------- window

void TfrmCadastroDomiciliar::FormShow(QObject* Sender)
{
    // The list of states is read again at each showing, hence the clear before it; without it a
    // second showing would double the entries. The code goes into the item data and the
    // abbreviation with the name into the text.
    auto* uf = qobject_cast<QComboBox*>(Controle(QStringLiteral("COD_UF")));
    uf->clear();
    for (const QVariantList& u : dmConexao->SQLConexao.select(QStringLiteral("select CODI_UEFE, SIGL_UEFE, NOME_UEFE from UEFE order by SIGL_UEFE")))
        uf->addItem(u.value(1).toString().trimmed() + QStringLiteral(" - ") + u.value(2).toString().trimmed(), u.value(0).toInt());
    // The child datasets get their connection before the base FormShow runs, because a move to a
    // sheet from then on opens them through abreFilhas.
    for (TClientDataSet* ds : {cdsCondMoradia, cdsFamilias}) ds->SetConnection(&dmConexao->SQLConexao);
    TfrmFichaEsus::FormShow(Sender);
    LimpaFamilia();
}

void TfrmCadastroDomiciliar::MostraPrimeiraAba() { pgcFicha->setCurrentWidget(tsIdentificacao); }

QList<QPair<TClientDataSet*, QString>> TfrmCadastroDomiciliar::ListasFilhas() const
{
    // Pairs each child dataset with the column that links it to the household. Both tables use the
    // same column name.
    return {{cdsCondMoradia, QStringLiteral("COD_DOMICILIO")}, {cdsFamilias, QStringLiteral("COD_DOMICILIO")}};
}

void TfrmCadastroDomiciliar::abreFilhas(qint64 codigo)
{
    // Loads the living conditions and the families of one household. The datasets are closed first
    // so that the new parameter takes effect on opening, and the code is kept in m_filhasDe for
    // AoMover to compare. NovaFicha passes -1 to start with empty lists.
    for (TClientDataSet* ds : {cdsCondMoradia, cdsFamilias}) {
        ds->Close();
        ds->SetParams({codigo});
        ds->Open();
    }
    m_filhasDe = codigo;
}

void TfrmCadastroDomiciliar::NovaFicha()
{
    // A new sheet already in hand stays.
    if (cdsFicha->Active() && cdsFicha->State() == TDataSetState::dsInsert) {
        AoMover();
        return;
    }
    // While the flag is up, AoMover and AplicaTipoImovel return at once, so the rules do not run
    // on a sheet that is half filled.
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    // The lists of the sheet shown before are dropped ahead of the new record, so its families do
    // not appear under the new household.
    abreFilhas(-1);
    TfrmFichaEsus::NovaFicha();
    cdsFicha->SetValue(QStringLiteral("RECUSOU_CADASTRO_DOMICILIO"), QStringLiteral("N"));
    cdsFicha->SetValue(QStringLiteral("SEM_NUMERO"), QStringLiteral("N"));
    // The configured state is an abbreviation, while the sheet stores its code. The comparison
    // ignores case, and when no state matches, COD_UF stays unset and ValidaFicha asks for it.
    const QVariant uf = dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 CODI_UEFE from UEFE where upper(SIGL_UEFE) = upper(?)"),
                                                          {dmConexao->PrefeituraUF.trimmed()});
    if (uf.isValid()) cdsFicha->SetValue(QStringLiteral("COD_UF"), uf);
    if (!dmConexao->PrefeituraCidade.trimmed().isEmpty())
        cdsFicha->SetValue(QStringLiteral("COD_MUNICIPIO"), dmConexao->PrefeituraCidade.trimmed().toLongLong());
    // The living conditions are a single row per sheet, created here so that the option groups
    // have a record to write to. It carries the provisional code of the household as its link and
    // is posted at once, which leaves the dataset in browse.
    cdsCondMoradia->Append();
    cdsCondMoradia->SetValue(QStringLiteral("COD_DOMICILIO_COND_MORADIA"), TFuncaoGeral::IncrementaGenerator(QStringLiteral("DOMICILIO_COND_MORADIA"), 1));
    cdsCondMoradia->SetValue(QStringLiteral("COD_DOMICILIO"), CodigoProvisorio());
    cdsCondMoradia->Post();
    m_filhasDe = -1;
    // The flag is lowered by hand because AoMover would otherwise return at its first test and
    // leave the names and the enabled controls as they were.
    m_ajustando = false;
    AoMover();
}

void TfrmCadastroDomiciliar::AoMover()
{
    // The test keeps the method from running inside itself or inside AplicaTipoImovel, as filling
    // fields may report a move again.
    if (!cdsFicha->Active() || m_ajustando) return;
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    // A sheet still being inserted, or inserted and not yet saved, is left out: its child rows
    // exist just in memory, and loading from the database would lose them.
    if (cdsFicha->State() != TDataSetState::dsInsert && cdsFicha->UpdateStatus() != TUpdateStatus::usInserted && !cdsFicha->IsEmpty()) {
        const qint64 codigo = cdsFicha->Value(QStringLiteral("COD")).toLongLong();
        // A sheet being browsed has no pending lists: what is pending belonged
        // to the sheet left behind.
        if (codigo != m_filhasDe || (!EmEdicao() && (cdsCondMoradia->ChangeCount() > 0 || cdsFamilias->ChangeCount() > 0))) {
            // Pending changes are discarded before loading. Example: with the children of 7 loaded
            // and the cursor now on 8, the code differs from m_filhasDe and the lists of 8 are
            // read. With the cursor still on 7 and the sheet not in edit, leftover changes cause
            // the same reload.
            for (TClientDataSet* ds : {cdsCondMoradia, cdsFamilias}) ds->CancelUpdates();
            abreFilhas(codigo);
        }
    }
    for (const QString& c : {QStringLiteral("COD_MICROAREA"), QStringLiteral("COD_MUNICIPIO"), QStringLiteral("COD_BAIRRO"), QStringLiteral("COD_RUA")})
        mostraNome(c);
    // The house number can be typed when the sheet is free and not marked as without number.
    Controle(QStringLiteral("NUMERO"))->setEnabled(!Bloqueada() && CampoTexto(QStringLiteral("SEM_NUMERO")) != QLatin1String("S"));
    // AplicaTipoImovel tests the same flag, so it must be down before the call or the rules would
    // not be applied to the sheet just reached.
    m_ajustando = false;
    AplicaTipoImovel();
}

void TfrmCadastroDomiciliar::limpa(TClientDataSet* ds, const QStringList& lista)
{
    // Empties the given columns and puts a dataset into edit just when there is a value to remove.
    // A null field is skipped, so moving through sheets that already follow the rules does not
    // open them for editing.
    for (const QString& c : lista) {
        TField* f = ds->FindField(c);
        if (!f || f->IsNull()) continue;
        if (ds == cdsFicha) EditaSeNecessario();
        else {
            // For a child row, the household is put into edit as well. A change in a child while
            // the sheet is not in edit would be taken by AoMover for a leftover and cancelled.
            if (ds->IsEmpty()) continue;
            if (ds->State() == TDataSetState::dsBrowse) ds->Edit();
            EditaSeNecessario();
        }
        f->Clear();
    }
    // A child row is posted here so that its change is kept as pending; the household stays in
    // edit for the user to save or cancel.
    if (ds != cdsFicha && ds->State() != TDataSetState::dsBrowse) ds->Post();
}

// The refusal term and the kind of property decide which answers the sheet
// takes; an answer it no longer takes loses its value, and a family list it
// no longer takes loses its families (for good once the sheet is saved).
void TfrmCadastroDomiciliar::AplicaTipoImovel()
{
    if (!cdsFicha->Active() || m_ajustando) return;
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    // On a locked sheet the controls are still set, as disabled, but no value is cleared below:
    // each clearing step also asks for this flag.
    const bool livre = !Bloqueada();
    const bool recusa = CampoTexto(QStringLiteral("RECUSOU_CADASTRO_DOMICILIO")) == QLatin1String("S");
    const QString textoTipo = CampoTexto(QStringLiteral("TIPO_IMOVEL"));
    const int tipo = textoTipo.toInt();
    // Starts with the thirteen answers allowed and removes those that do not apply. What is left
    // at the end is enabled; what was removed is disabled and cleared.
    QSet<QString> condicoes(kCondicoes.begin(), kCondicoes.end());
    bool familias = true, instituicao = false;
    if (recusa) {
        condicoes.clear();
        familias = false;
    } else if (!textoTipo.isEmpty()) {
        // With Regras21 the kind decides on both tabs. Type 1 keeps everything; type 8, an
        // institution, drops six of the thirteen answers and the families but opens the
        // institution fields; type 2 drops the living conditions and the families altogether.
        // While no kind is chosen, neither branch runs and the families stay open.
        if (Regras21()) {
            if (tipo == 1) {
            } else if (tipo >= 7 && tipo <= 11) {
                for (const QString& c : kForaDeInstituicao) condicoes.remove(c);
                familias = false;
                instituicao = true;
            } else {
                condicoes.clear();
                familias = false;
            }
        } else {
            // Under the other rules the kind touches just the families: type 2 closes them, yet
            // its living conditions remain to be answered.
            familias = tipo == 1;
        }
    }
    // Land tenure only for a rural household.
    if (cdsCondMoradia->IsEmpty() || cdsCondMoradia->Value(QStringLiteral("COD_LOCAL_MORADIA")).toInt() != 84)
        condicoes.remove(QStringLiteral("COD_AREA_PROD_RURAL"));
    // Gathers the answers that fell out, so they are cleared in one pass and the row is posted
    // once. Example: changing the location from 84 to 83 puts COD_AREA_PROD_RURAL in this list,
    // and its value is removed.
    QStringList fora;
    for (const QString& c : kCondicoes) {
        const bool on = condicoes.contains(c);
        Controle(c)->setEnabled(livre && on);
        if (!on) fora << c;
    }
    if (livre && !cdsCondMoradia->IsEmpty()) limpa(cdsCondMoradia, fora);
    for (const QString& c : kInstituicao) Controle(c)->setEnabled(livre && instituicao);
    if (livre && !instituicao) limpa(cdsFicha, kInstituicao);
    // ValidaFicha reads this flag to know whether at least one family is required. It holds the
    // rule alone, without the lock, unlike the enabled state of the controls.
    m_familiasHabilitadas = familias;
    for (QWidget* w : {static_cast<QWidget*>(edtCodFamilia), static_cast<QWidget*>(spbtnFamilia), static_cast<QWidget*>(spnMes),
                       static_cast<QWidget*>(spnAno), static_cast<QWidget*>(chkMudou), static_cast<QWidget*>(cbbRenda),
                       static_cast<QWidget*>(btnAdicionaFamilia), static_cast<QWidget*>(btnExcluiFamilia),
                       static_cast<QWidget*>(grdFamilias)})
        w->setEnabled(livre && familias);
    // The household goes into edit before the deletions, so they belong to an edit in progress
    // that can be cancelled and AoMover does not take them for leftovers. The rows are deleted in
    // the dataset here; the database follows when Aplica runs.
    if (livre && !familias && !cdsFamilias->IsEmpty()) {
        EditaSeNecessario();
        cdsFamilias->First();
        while (!cdsFamilias->IsEmpty()) cdsFamilias->Delete();
    }
}

void TfrmCadastroDomiciliar::AplicaBloqueio(bool bloqueada)
{
    // Both data tabs are disabled as a whole; their controls follow the rules again once free.
    for (QWidget* pg : {tsIdentificacao, tsCondMoradia}) {
        pg->setEnabled(!bloqueada);
        // Enabling the page is not enough: in Qt a control that was disabled on its own stays so
        // when its parent is enabled. For that reason the fields, buttons and combos are set one
        // by one.
        for (QWidget* w : pg->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) w->setEnabled(!bloqueada);
    }
    // The loop enables controls without regard to the answers, so the rules must run after it to
    // close again those that do not apply to this kind of property.
    if (!bloqueada && !m_ajustando) AplicaTipoImovel();
}

// ---------------------------------------------------------------- families

void TfrmCadastroDomiciliar::PesquisaFamilia(bool dialogo)
{
    // Resolves the family code into the name and SUS card of its responsible person. With dialogo
    // the code comes from the search and replaces the typed one; without it the text in the field
    // is used.
    QString codigo = edtCodFamilia->text().trimmed();
    if (dialogo) {
        TfrmPesq_Generica* p = PesqGenerica();
        p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Cod.Familia"), QStringLiteral("C"), 70);
        p->AdicionaColuna(QStringLiteral("CODPESSOA"), QStringLiteral("Cod.Pessoa Resp."), QStringLiteral("C"), 90);
        p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome Pessoa Resp."), QStringLiteral("E"), 220);
        p->AdicionaColuna(QStringLiteral("NSUS"), S("Cartão SUS"), QStringLiteral("C"), 120);
        p->AdicionaColuna(QStringLiteral("DESCRICAO"), S("Descr. Família"), QStringLiteral("E"), 160);
        // The join brings just families that have a person marked as responsible, so one without
        // such a person can be typed but not found here.
        codigo = p->Pesquisa(S("Família com Resp. Familiar"), QStringLiteral("COD"), QStringLiteral("NOME"),
                             QStringLiteral("select f.COD, f2.CODPESSOA, p.NOME_PACIENTES as NOME, p.NSUS, f.DESCRICAO from FAMILIA f "
                                            "join FAMILIA2 f2 on f2.CODFAMILIA = f.COD and f2.RESPONS = 'S' join PACIENTES p on "
                                            "p.CODI_PACIENTES = f2.CODPESSOA order by p.NOME_PACIENTES"),
                             false);
        if (codigo.isEmpty()) return;
        edtCodFamilia->setText(codigo);
    }
    // Both values are cleared first, so an unknown family or one without a responsible person does
    // not keep the name of the family looked up before.
    m_nomeResponsavel.clear();
    m_cnsResponsavel.clear();
    if (!codigo.isEmpty()) {
        const auto r = dmConexao->SQLConexao.select(
            QStringLiteral("select first 1 f2.CODPESSOA || '-' || p.NOME_PACIENTES, p.NSUS from FAMILIA2 f2 join PACIENTES p on "
                           "p.CODI_PACIENTES = f2.CODPESSOA where f2.CODFAMILIA = ? and f2.RESPONS = 'S'"),
            {codigo.toLongLong()});
        if (!r.isEmpty()) {
            m_nomeResponsavel = r.front().value(0).toString().trimmed();
            m_cnsResponsavel = r.front().value(1).toString().trimmed();
        }
    }
    lblResponsavel->setText(m_nomeResponsavel);
}

bool TfrmCadastroDomiciliar::ValidaFamilia()
{
    // The first failing check gives the message, in the order family, date, income. It does not
    // test whether the family lives in another household; ValidaFicha and Aplica do that.
    QString erro;
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    // Year and month are joined into one number so they compare in order: December 1999 gives
    // 199912, which is below 200001 for January 2000. The current month itself is accepted. The
    // date comes from the server, so the clock of the workstation does not count.
    if (edtCodFamilia->text().trimmed().isEmpty()) erro = QStringLiteral("Selecione a família");
    else if (spnAno->value() * 100 + spnMes->value() > hoje.year() * 100 + hoje.month())
        erro = QStringLiteral("Mês/Ano da data de residência maior que o mês/ano atual");
    else if (cbbRenda->currentIndex() < 0) erro = QStringLiteral("Informe a renda familiar");
    if (erro.isEmpty()) return true;
    TFuncaoGeral::Mensagem(erro);
    return false;
}

void TfrmCadastroDomiciliar::AdicionaFamilia()
{
    // When no name is held, the typed code is resolved once more before the row is built; it may
    // still come back empty, and the row is then added without a name.
    if (m_nomeResponsavel.isEmpty()) PesquisaFamilia(false);
    // Put into edit before the row is appended, so the new family is part of an edit in progress
    // and AoMover does not cancel it as a leftover.
    EditaSeNecessario();
    cdsFamilias->Append();
    cdsFamilias->SetValue(QStringLiteral("COD_DOMICILIO_FAMILIA"), TFuncaoGeral::IncrementaGenerator(QStringLiteral("GEN_DOMICILIO_FAMILIA"), 1));
    // The link takes the code the sheet has at this moment, which for a sheet not yet saved is its
    // provisional one.
    cdsFamilias->SetValue(QStringLiteral("COD_DOMICILIO"), cdsFicha->Value(QStringLiteral("COD")));
    cdsFamilias->SetValue(QStringLiteral("COD_FAMILIA"), edtCodFamilia->text().trimmed().toLongLong());
    cdsFamilias->SetValue(QStringLiteral("RENDA_FAMILIAR"), cbbRenda->currentData());
    cdsFamilias->SetValue(QStringLiteral("RESIDE_DESDE_MES"), spnMes->value());
    cdsFamilias->SetValue(QStringLiteral("RESIDE_DESDE_ANO"), spnAno->value());
    cdsFamilias->SetValue(QStringLiteral("FAMILIA_MUDOU"), chkMudou->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // The subselects fill these two just when the list is read from the database, so a row added
    // here gets them by hand for the grid. They are not written, as AfterOpen took them out of the
    // update.
    cdsFamilias->SetValue(QStringLiteral("VIEW_RESPONSAVEL"), m_nomeResponsavel);
    cdsFamilias->SetValue(QStringLiteral("VIEW_CNS_RESPONSAVEL"), m_cnsResponsavel);
    cdsFamilias->SetValue(QStringLiteral("SYS_USR_INS"), dmConexao->NomeUsuario.left(50));
    cdsFamilias->Post();
}

void TfrmCadastroDomiciliar::LimpaFamilia()
{
    // Resets the input fields to the current month of the server, which passes the date check of
    // ValidaFamilia. The income goes to no choice at all, so it has to be picked for each family
    // instead of carrying over from the last one.
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    edtCodFamilia->clear();
    lblResponsavel->clear();
    m_nomeResponsavel.clear();
    m_cnsResponsavel.clear();
    spnMes->setValue(hoje.month());
    spnAno->setValue(hoje.year());
    chkMudou->setChecked(false);
    cbbRenda->setCurrentIndex(-1);
}

void TfrmCadastroDomiciliar::ExcluiFamilia()
{
    if (!cdsFamilias->Active() || cdsFamilias->IsEmpty()) return;
    // Deleting is refused while a row is being edited or inserted, before the confirmation is
    // asked. The answer preset in that question is No.
    if (cdsFamilias->State() != TDataSetState::dsBrowse) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), QStringLiteral("Não é possível excluir, pois o cadastro da família está em edição"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação"), QStringLiteral("Confirma a exclusão da família do domicílio ? "),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    EditaSeNecessario();
    cdsFamilias->Delete();
}

// ---------------------------------------------------------------- check and save

QPair<qint64, qint64> TfrmCadastroDomiciliar::familiaEmOutroDomicilio(DbConnection& c, DbTransaction* tr) const
{
    // Returns the first family of the sheet that is already linked to another household, with the
    // code of that household, or {0, 0} when there is none. An update sheet is not checked.
    if (CampoTexto(QStringLiteral("FICHA_ATUALIZADA")) == QLatin1String("S") || cdsFamilias->IsEmpty()) return {0, 0};
    // A link counts when the family has not moved out and the other sheet is not itself an update
    // sheet. The coalesce makes a null in either column count as N; without it the comparison with
    // null would drop the row. The household's own code is excluded, so a saved sheet does not
    // collide with itself.
    const QString sql = QStringLiteral(
        "select first 1 df.COD_DOMICILIO from DOMICILIO_FAMILIA df join DOMICILIO d on d.COD = df.COD_DOMICILIO where "
        "df.COD_FAMILIA = ? and coalesce(df.FAMILIA_MUDOU, 'N') <> 'S' and df.COD_DOMICILIO <> ? and "
        "coalesce(d.FICHA_ATUALIZADA, 'N') <> 'S' order by df.COD_DOMICILIO");
    const qint64 codigo = cdsFicha->Value(QStringLiteral("COD")).toLongLong();
    for (int i = 0; i < cdsFamilias->RecordCount(); ++i) {
        const int fMudou = cdsFamilias->FieldByName(QStringLiteral("FAMILIA_MUDOU"))->Index();
        const int fFam = cdsFamilias->FieldByName(QStringLiteral("COD_FAMILIA"))->Index();
        // A family marked as moved out of this household may live in another one, so it is not
        // looked up.
        if (cdsFamilias->RowValue(i, fMudou).toString() == QLatin1String("S")) continue;
        const qint64 familia = cdsFamilias->RowValue(i, fFam).toLongLong();
        // With a transaction, the row of the family is locked before the question is asked, and
        // the lock lasts until that transaction ends. Another save of the same family has to wait
        // or fails with a conflict, which Aplica retries. ValidaFicha calls without a transaction
        // and takes no lock.
        if (tr) tr->select(QStringLiteral("select COD from FAMILIA where COD = ? with lock"), {familia});
        const QVariant outro = tr ? tr->selectValue(sql, {familia, codigo}) : c.selectValue(sql, {familia, codigo});
        // Example: family 12 in the list and already living in household 5 gives {12, 5}, and
        // familiasValidas puts both numbers into its message.
        if (outro.isValid() && !outro.isNull()) return {familia, outro.toLongLong()};
    }
    return {0, 0};
}

QString TfrmCadastroDomiciliar::familiasValidas(DbTransaction* tr) const
{
    // An empty text means that no conflict was found, so the callers test the text itself. The
    // transaction is optional: ValidaFicha asks without one to warn early, and Aplica asks again
    // with one.
    const auto f = familiaEmOutroDomicilio(dmConexao->SQLConexao, tr);
    if (f.first == 0) return QString();
    return QStringLiteral("A família código ") + QString::number(f.first) + QStringLiteral(" já está vinculada ao domicílio código ")
           + QString::number(f.second);
}

void TfrmCadastroDomiciliar::ValidaFicha(TListaErrosFicha& erros)
{
    const bool recusa = CampoTexto(QStringLiteral("RECUSOU_CADASTRO_DOMICILIO")) == QLatin1String("S");
    auto ctl = [this](const char* c) { return Controle(QLatin1String(c)); };
    auto vazio = [this](const char* c) { return CampoTexto(QLatin1String(c)).isEmpty(); };
    // A code counts as missing also when its name label is empty, that is, when it was typed but
    // names nothing. The labels must therefore be current, which the calls of mostraNome below
    // ensure before they are read.
    auto semNome = [this](const char* c) { return CampoTexto(QLatin1String(c)).isEmpty() || Nome(QLatin1String(c))->text().isEmpty(); };
    // 1. 2.
    RegrasFichaEsus::TTextosData t;
    t.vazia = QStringLiteral("Informe a data do cadastro");
    t.posterior = QStringLiteral("A data do cadastro não pode ser posterior a data atual");
    t.anteriorNovaInicio = QStringLiteral("Data da ficha não pode ser anterior a ");
    t.anteriorNovaFim = QStringLiteral(" dias da data atual ");
    t.anteriorSalvaInicio = QStringLiteral("Data da ficha não pode ser a ");
    t.anteriorSalvaFim = QStringLiteral(" dias do lançamento ");
    ValidaCabecalho(erros, t, QStringLiteral("Informe o profissional"), QStringLiteral("Informe o CBO do profissional"),
                    QStringLiteral("O CBO do profissional selecionado não é permitido para o cadastro domiciliar"));
    // 3.
    for (const char* c : {"COD_MUNICIPIO", "COD_BAIRRO", "COD_RUA", "COD_MICROAREA"}) mostraNome(QLatin1String(c));
    // The state comes from a combo filled with existing entries, so testing for an empty value is
    // enough; the codes that are typed need the name as well. The microarea is refreshed above
    // with the others but is not required here.
    if (vazio("COD_UF")) erros.Adiciona(QStringLiteral("Informe o estado (UF) do domicílio"), ctl("COD_UF"), tsIdentificacao);
    if (semNome("COD_MUNICIPIO")) erros.Adiciona(QStringLiteral("Informe o município do domicílio"), ctl("COD_MUNICIPIO"), tsIdentificacao);
    if (semNome("COD_BAIRRO")) erros.Adiciona(QStringLiteral("Informe o bairro do domicílio"), ctl("COD_BAIRRO"), tsIdentificacao);
    // 4.
    if (vazio("CEP")) {
        erros.Adiciona(QStringLiteral("Informe o CEP do domicílio"), ctl("CEP"), tsIdentificacao);
    } else {
        // The postal code is checked against the state of the household, so the abbreviation is
        // looked up from the chosen code.
        const QString uf = dmConexao->SQLConexao.selectValue(QStringLiteral("select SIGL_UEFE from UEFE where CODI_UEFE = ?"),
                                                             {cdsFicha->Value(QStringLiteral("COD_UF"))}).toString().trimmed();
        bool valido = false;
        // An exception from the check counts as an invalid postal code, so the user gets the
        // message beside the field and the remaining checks still run.
        try {
            valido = ValidaDocumento(CampoTexto(QStringLiteral("CEP")), docCEP, false, uf);
        } catch (const std::exception&) {
            valido = false;
        }
        if (!valido) erros.Adiciona(QStringLiteral("CEP informado é inválido"), ctl("CEP"), tsIdentificacao);
    }
    // 5. 6.
    if (semNome("COD_RUA")) erros.Adiciona(QStringLiteral("Informe o logradouro do domicílio"), ctl("COD_RUA"), tsIdentificacao);
    else if (Nome(QStringLiteral("TIPO_LOGRADOURO"))->text().isEmpty())
        erros.Adiciona(QStringLiteral("O logradouro informado não possui tipo de logradouro"), ctl("COD_RUA"), tsIdentificacao);
    if (vazio("NUMERO") && CampoTexto(QStringLiteral("SEM_NUMERO")) != QLatin1String("S"))
        erros.Adiciona(QStringLiteral("Informe o número do endereço ou marque a opção \"Sem número\""), ctl("NUMERO"), tsIdentificacao);
    // 7.
    const QString tipo = CampoTexto(QStringLiteral("TIPO_IMOVEL"));
    if (tipo.isEmpty()) {
        erros.Adiciona(QStringLiteral("Informe o tipo de imóvel"), ctl("TIPO_IMOVEL"), tsIdentificacao);
    } else if (!recusa && tipo.toInt() != 1) {
        // For a property that is not a household, one family that has not moved out is enough for
        // the error. With an empty list the flag stays false, so no error is added.
        bool naoMudou = false;
        const int fMudou = cdsFamilias->FieldByName(QStringLiteral("FAMILIA_MUDOU"))->Index();
        for (int i = 0; i < cdsFamilias->RecordCount(); ++i) naoMudou = naoMudou || cdsFamilias->RowValue(i, fMudou).toString() != QLatin1String("S");
        if (naoMudou)
            erros.Adiciona(QStringLiteral("Quando o tipo de imóvel não for \"Domicílio\", todas as famílias devem estar com a opção "
                                          "\"Mudou-se\" marcada como \"Sim\""),
                           grdFamilias, tsFamilias);
    }
    // 8.
    QWidget* responsavel = ctl("NOME_RESPONSAVEL_TECNICO");
    // Whether the name is required follows from the control being enabled, as left by
    // AplicaTipoImovel for an institution; the rule is not written out a second time here.
    if (responsavel->isEnabled() && !recusa) {
        const QString nome = CampoTexto(QStringLiteral("NOME_RESPONSAVEL_TECNICO"));
        if (nome.isEmpty())
            erros.Adiciona(QStringLiteral("Informe o nome do responsável técnico da instituição de permanência"), responsavel, tsIdentificacao);
        else if (RegrasFichaEsus::NomeFormatoInvalido(nome))
            erros.Adiciona(RegrasFichaEsus::MensagemNomeInvalido(
                               QStringLiteral("O nome do responsável técnivo da institição de permanência está em um formato inválido ")),
                           responsavel, tsIdentificacao);
    }
    // Reads an answer of the living conditions; without a row it gives an empty text, which the
    // checks below treat as not answered.
    auto cond = [this](const char* c) { return cdsCondMoradia->IsEmpty() ? QString() : cdsCondMoradia->FieldByName(QLatin1String(c))->AsString().trimmed(); };
    if (!recusa) {
        // 9. 10. 11. 12.
        if (ctl("COD_LOCAL_MORADIA")->isEnabled() && cond("COD_LOCAL_MORADIA").isEmpty())
            erros.Adiciona(QStringLiteral("Informe a localização da moradia"), ctl("COD_LOCAL_MORADIA"), tsCondMoradia);
        // The list must have a family when the rules allow families. Otherwise the families
        // present are checked against other households; an empty list passes that check without a
        // query.
        if (m_familiasHabilitadas && cdsFamilias->IsEmpty()) {
            erros.Adiciona(QStringLiteral("Informe as famílias do domicílio"), edtCodFamilia, tsFamilias);
        } else {
            const QString outra = familiasValidas();
            if (!outra.isEmpty()) erros.Adiciona(outra, grdFamilias, tsFamilias);
        }
        if (ctl("COD_SITUACAO_MORADIA_TERRA")->isEnabled() && cond("COD_SITUACAO_MORADIA_TERRA").isEmpty())
            erros.Adiciona(QStringLiteral("Informe a situação da moradia / posse da terra"), ctl("COD_SITUACAO_MORADIA_TERRA"), tsCondMoradia);
        // The location code 84 is rural, the one case in which AplicaTipoImovel leaves the land
        // tenure open.
        if (cond("COD_LOCAL_MORADIA") == QLatin1String("84") && cond("COD_AREA_PROD_RURAL").isEmpty())
            erros.Adiciona(QStringLiteral("Informe a condição de posse e uso da terra"), ctl("COD_AREA_PROD_RURAL"), tsCondMoradia);
    }
}

void TfrmCadastroDomiciliar::AntesDePostar(bool novo)
{
    // A new sheet that updates no other is its own origin, so it gets its own identifier in this
    // column. For an update sheet AposGerarAtualizacao has already set the one of the earlier
    // sheet, which must not be overwritten.
    if (novo && CampoTexto(QStringLiteral("FICHA_ATUALIZADA")) != QLatin1String("S"))
        cdsFicha->SetValue(QStringLiteral("UUID_FICHA_ORIGINADORA"), cdsFicha->Value(QStringLiteral("UUID_FICHA")));
    // The audit of the nested rows: inserted ones their insertion user, changed ones the change user.
    for (TClientDataSet* ds : {cdsCondMoradia, cdsFamilias}) {
        // A row still in edit is settled first, because its update status and the walk through the
        // rows need the dataset in browse.
        ds->CheckBrowseMode();
        const int posicao = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const TUpdateStatus st = ds->UpdateStatus();
            // Rows without changes are skipped; stamping them would turn them into changed rows
            // and write them for nothing.
            if (st == TUpdateStatus::usUnmodified) continue;
            const QString campo = st == TUpdateStatus::usInserted ? QStringLiteral("SYS_USR_INS") : QStringLiteral("SYS_USR_ALT");
            // A row that already carries this user is not opened again. The comparison uses the
            // same cut to 50 characters as the value written, since a longer name would otherwise
            // differ on each pass.
            if (ds->FieldByName(campo)->AsString() == dmConexao->NomeUsuario.left(50)) continue;
            ds->Edit();
            ds->SetValue(campo, dmConexao->NomeUsuario.left(50));
            ds->Post();
        }
        // Returns to the record the user was on; a position of 0 or below, as in an empty list, is
        // not restored.
        if (posicao > 0) ds->SetRecNo(posicao);
    }
}

void TfrmCadastroDomiciliar::GravaAuditoria(bool novo)
{
    Q_UNUSED(novo);
    GravaCamposAuditoria(cdsFicha, false);
}

// The household, its living conditions and its families, and the copy of
// the address to the families' persons: one transaction. The family rule is
// asked again there with the families locked, so that two workstations
// cannot both link one family.
void TfrmCadastroDomiciliar::Aplica()
{
    // The household comes first in the list and its two child lists follow, as their rows refer to
    // it by code.
    QList<TClientDataSet*> listas{cdsFicha, cdsCondMoradia, cdsFamilias};
    for (TClientDataSet* ds : listas) ds->CheckBrowseMode();
    const bool recusa = CampoTexto(QStringLiteral("RECUSOU_CADASTRO_DOMICILIO")) == QLatin1String("S");
    // At most three attempts. Each one starts a new transaction and a new TPendingApply, so
    // nothing of a failed attempt is carried over and the family check sees what the other
    // workstation has committed in the meantime.
    for (int tentativa = 1;; ++tentativa) {
        auto tr = dmConexao->SQLConexao.startTransaction();
        TPendingApply aplicacao;
        try {
            if (!recusa) {
                // Asked inside the transaction, which locks the families before the rows are
                // written; the earlier answer from ValidaFicha may be out of date by now. A
                // refusal of the household registration has no families to check.
                const QString outra = familiasValidas(tr.get());
                if (!outra.isEmpty()) throw EFichaRecusada(outra);
            }
            aplicacao.Apply(*tr, listas);
            // Runs after Apply and in the same transaction, so the procedure works on the address
            // and families just written, and its changes are undone with them if something fails.
            tr->select(QStringLiteral("select * from pr_copy_ender_dom_to_pessoa(?, ?)"),
                       {QVariant(), cdsFicha->Value(QStringLiteral("COD")).toLongLong()});
            // The database is committed first and the pending changes are confirmed after it. In
            // the opposite order, a failed commit would leave the datasets believing that their
            // rows were saved.
            tr->commit();
            aplicacao.Commit();
            return;
        } catch (const DbError& e) {
            // A failure of the rollback is swallowed here so that the error that caused it remains
            // the one tested and thrown below.
            try {
                if (tr->isActive()) tr->rollback();
            } catch (...) {
            }
            // The family was being linked elsewhere: ask again once that ended.
            if ((e.isUpdateConflict() || e.isDeadlock()) && tentativa < 3) continue;
            // Reached with another kind of database error at once, or with a conflict or deadlock
            // on the third attempt.
            throw;
        } catch (...) {
            // Errors of other kinds, a refused sheet among them, are not retried: the transaction
            // is undone and the error goes on to the caller.
            try {
                if (tr->isActive()) tr->rollback();
            } catch (...) {
            }
            throw;
        }
    }
}

// ---------------------------------------------------------------- update sheets, search

QStringList TfrmCadastroDomiciliar::ColunasNaoCopiadas() const
{
    // Adds the professional and the CBO to the columns the base leaves out, so an update sheet
    // does not inherit who filled in the earlier one.
    return TfrmFichaEsus::ColunasNaoCopiadas() + QStringList{QStringLiteral("COD_PROFISSIONAL"), QStringLiteral("CBO_PROFISSIONAL")};
}

// Completes an update sheet with what hangs below the earlier one: its origin identifier, its
// living conditions and its families. It expects the new sheet to be current, with
// COD_DOMICILIO_ORIGEM already pointing at the earlier one.
void TfrmCadastroDomiciliar::AposGerarAtualizacao()
{
    const qint64 origem = cdsFicha->Value(QStringLiteral("COD_DOMICILIO_ORIGEM")).toLongLong();
    const qint64 codigo = cdsFicha->Value(QStringLiteral("COD")).toLongLong();
    cdsFicha->SetValue(QStringLiteral("UUID_FICHA_ORIGINADORA"),
                       dmConexao->SQLConexao.selectValue(QStringLiteral("select UUID_FICHA from DOMICILIO where COD = ?"), {origem}));
    // The audit columns describe the earlier sheet, so they are emptied before this one is saved.
    for (const char* c : {"SYS_USR_INS", "SYS_DTT_INS", "SYS_USR_ALT", "SYS_DTT_ALT"}) cdsFicha->FieldByName(QLatin1String(c))->Clear();
    // A separate dataset reads the earlier rows with the same query as the form, because
    // cdsCondMoradia already holds the row of the new sheet. As a local object it is closed and
    // gone when the method ends.
    TClientDataSet antigo(nullptr, QStringLiteral("cdsCondAnterior"));
    antigo.SetConnection(&dmConexao->SQLConexao);
    antigo.CommandText = cdsCondMoradia->CommandText;
    antigo.SetParams({origem});
    antigo.Open();
    // The answers are copied into the row that exists, so there is still one row of living
    // conditions for the sheet. If either side has none, nothing is copied.
    if (!antigo.IsEmpty() && !cdsCondMoradia->IsEmpty()) {
        cdsCondMoradia->Edit();
        for (const auto& f : antigo.Fields()) {
            const QString n = f->FieldName.toUpper();
            // The key and the link to the household stay those of the new row; copying them would
            // point it back at the earlier sheet. The audit columns are left out too.
            if (n == QLatin1String("COD_DOMICILIO_COND_MORADIA") || n == QLatin1String("COD_DOMICILIO") || n.startsWith(QLatin1String("SYS_")))
                continue;
            cdsCondMoradia->SetValue(f->FieldName, f->Value());
        }
        cdsCondMoradia->Post();
    }
    TClientDataSet familias(nullptr, QStringLiteral("cdsFamiliasAnteriores"));
    familias.SetConnection(&dmConexao->SQLConexao);
    familias.CommandText = cdsFamilias->CommandText;
    familias.SetParams({origem});
    familias.Open();
    // Each earlier family becomes a new row of the new sheet, including those marked as moved out.
    // The VIEW_ columns are copied along, so the grid shows the responsible persons without
    // reading the list again.
    for (familias.First(); !familias.Eof(); familias.Next()) {
        cdsFamilias->Append();
        for (const auto& f : familias.Fields()) {
            const QString n = f->FieldName.toUpper();
            if (n.startsWith(QLatin1String("SYS_"))) continue;
            cdsFamilias->SetValue(f->FieldName, f->Value());
        }
        // Set after the copy on purpose: the loop has just written the old key and the old
        // household code, and these two lines replace them.
        cdsFamilias->SetValue(QStringLiteral("COD_DOMICILIO_FAMILIA"), TFuncaoGeral::IncrementaGenerator(QStringLiteral("GEN_DOMICILIO_FAMILIA"), 1));
        cdsFamilias->SetValue(QStringLiteral("COD_DOMICILIO"), codigo);
        cdsFamilias->Post();
    }
}

bool TfrmCadastroDomiciliar::TrataEdicaoAntesDePesquisar() { return SalvaPendencias(true); }

QString TfrmCadastroDomiciliar::ExecutaPesquisaFichas()
{
    // The names given to the columns here are the aliases of SqlPesquisa, so both have to change
    // together. The dialog returns the chosen COD as text.
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DT_CADASTRO"), QStringLiteral("Data do Cadastro"), QStringLiteral("C"), 100);
    p->AdicionaColuna(QStringLiteral("COD_PROFISSIONAL"), QStringLiteral("Cod.Profissional"), QStringLiteral("C"), 90);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Profissional"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("RUA"), QStringLiteral("Rua"), QStringLiteral("E"), 160);
    p->AdicionaColuna(QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), QStringLiteral("E"), 120);
    p->AdicionaColuna(QStringLiteral("MEMBROS"), S("Membros Domicílio"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("Cadastro Domiciliar"), QStringLiteral("COD"), QStringLiteral("NOME"), SqlPesquisa(), false);
}

QString TfrmCadastroDomiciliar::SqlPesquisa()
{
    // The left joins keep a sheet in the list when its professional, street or district is not
    // found. MEMBROS joins the persons of the household's families into one text such as "12 -
    // name, 15 - name", and the cast turns the result of list into a plain varchar for the dialog.
    // The newest sheets come first.
    return QStringLiteral(
        "select d.COD, d.DT_CADASTRO, d.COD_PROFISSIONAL, f.NOME, r.NOME_RUAS as RUA, b.NOME_BAIRROS as BAIRRO, "
        "cast((select list(p.CODI_PACIENTES || ' - ' || p.NOME_PACIENTES, ', ') from DOMICILIO_FAMILIA df join FAMILIA2 f2 on "
        "f2.CODFAMILIA = df.COD_FAMILIA join PACIENTES p on p.CODI_PACIENTES = f2.CODPESSOA where df.COD_DOMICILIO = d.COD) "
        "as varchar(4000)) as MEMBROS from DOMICILIO d left join FUNCIONARIOS f on f.COD = d.COD_PROFISSIONAL left join RUAS r on "
        "r.CODI_RUAS = d.COD_RUA left join BAIRROS b on b.CODI_BAIRROS = d.COD_BAIRRO order by d.DT_CADASTRO desc, d.COD desc");
}

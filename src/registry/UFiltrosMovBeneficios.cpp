#include "UFiltrosMovBeneficios.h"

#include "ClassRegistry.h"
#include "UFiltrosBeneficios.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "URelMovBeneficios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmFiltrosMovBeneficios);

namespace {

// Indexed by the qb... values, so the order must follow that enum. The words hold accents and are
// read with fromUtf8 in titulo.
const char* const kPalavras[] = {"Paciente", "Classificação", "Benefício", "Porcentagem", "Data de Autorização",
                                 "Data de Solicitação"};

} // namespace

TFrmFiltrosMovBeneficios::TFrmFiltrosMovBeneficios(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmFiltrosMovBeneficios"));
    setWindowTitle(QStringLiteral("Relatório de Movimentação de Benefícios"));
    resize(560, 294);
    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* g = new QGridLayout(selecao);
    RelCadastro::UsaPesquisaPacientes(paciente);
    RelCadastro::CriaFiltro(selecao, g, 0, paciente, "chkPaciente", QStringLiteral("Paciente:"), "edtCodPaciente",
                            "spbtnPesqPac");
    // The class list is described by its query and column names; campoCodigo and campoNome have to
    // name columns that this select returns.
    classif.titulo = QStringLiteral("Classe de Benefícios");
    classif.sql = QStringLiteral("Select codigo_tipoben, descricao from TipoBeneficios order by codigo_tipoben");
    classif.campoCodigo = QStringLiteral("codigo_tipoben");
    classif.campoNome = QStringLiteral("descricao");
    classif.tituloNome = QStringLiteral("Descrição");
    classif.larguraNome = 250;
    RelCadastro::CriaFiltro(selecao, g, 1, classif, "chkClassif", QStringLiteral("Classificação:"), "edtCodClassif",
                            "spbtnPesqClass");
    // The benefit row gets a callback instead of a fixed query, because its list depends on what
    // the class edit holds at the moment of the search.
    benef.pesquisa = [this] { spbtnPesqBenefClick(); };
    RelCadastro::CriaFiltro(selecao, g, 2, benef, "chkBenef", QStringLiteral("Benefício:"), "edtCodBenef",
                            "spbtnPesqBenef");
    ChkDataRes = botao<QCheckBox>(selecao, "ChkDataRes", QStringLiteral("Data Autorização:"));
    edtDataIni = componente<QLineEdit>(selecao, "edtDataIni");
    edtDataFim = componente<QLineEdit>(selecao, "edtDataFim");
    for (QLineEdit* e : {edtDataIni, edtDataFim}) {
        // With a mask, text() still returns the separators when nothing was typed ("//"), so
        // isEmpty() cannot tell a blank date. The other methods test with DataVazia for that
        // reason.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        // Matches the unticked box; from here on ChkDataResClick alone switches the two edits in
        // this class.
        e->setEnabled(false);
    }
    g->addWidget(ChkDataRes, 3, 0);
    auto* datas = new QHBoxLayout;
    datas->addWidget(edtDataIni);
    datas->addWidget(rotulo(QStringLiteral("a"), edtDataFim, selecao));
    datas->addWidget(edtDataFim);
    g->addLayout(datas, 3, 1);
    rgQuebra = componente<QComboBox>(this, "rgQuebra");
    // The item positions are used as qb... values and as indexes into the tables of both report
    // models. A new or moved item needs the same change in the enum, kPalavras, quebras and the
    // four arrays of model II.
    rgQuebra->addItems({QStringLiteral("Paciente"), QStringLiteral("Classificação"), QStringLiteral("Benefício"),
                        QStringLiteral("Porcentagem"), QStringLiteral("Data Autorização"), QStringLiteral("Data Solicitação")});
    chkSemUsuario = botao<QCheckBox>(this, "chkSemUsuario", QStringLiteral("Sem Usuario"));
    chkAvancar = botao<QCheckBox>(this, "chkAvancar", QStringLiteral("Avançar Página"));
    chkModelo2 = botao<QCheckBox>(this, "chkModelo2", QStringLiteral("Modelo II"));
    chkSubTotal = botao<QCheckBox>(this, "chkSubTotal", QStringLiteral("Sub-Total"));
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("&Imprimir"));
    BtnFechar = botao<QPushButton>(this, "BtnFechar", QStringLiteral("&Fechar"));
    auto* opcoes = new QGridLayout;
    opcoes->addWidget(rotulo(QStringLiteral(" Quebrar por "), rgQuebra, this), 0, 0);
    opcoes->addWidget(rgQuebra, 0, 1);
    opcoes->addWidget(chkSemUsuario, 1, 0);
    opcoes->addWidget(chkAvancar, 1, 1);
    opcoes->addWidget(chkModelo2, 2, 0);
    opcoes->addWidget(chkSubTotal, 2, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(opcoes);
    principal->addLayout(linhaDeBotoes({btnImprime, BtnFechar}));
    // Connected to toggled rather than clicked, so the edits also follow the box when code changes
    // it.
    connect(ChkDataRes, &QCheckBox::toggled, this, &TFrmFiltrosMovBeneficios::ChkDataResClick);
    connect(btnImprime, &QPushButton::clicked, this, &TFrmFiltrosMovBeneficios::btnImprimeClick);
    connect(BtnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TFrmFiltrosMovBeneficios::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Each showing starts with the patient grouping again; this method leaves the filters and
    // options as they are.
    rgQuebra->setCurrentIndex(qbPaciente);
}

// Keeps the two date edits in step with the box: unticking disables and empties both, ticking
// enables them and puts the cursor in the first.
void TFrmFiltrosMovBeneficios::ChkDataResClick()
{
    const bool liga = ChkDataRes->isChecked();
    for (QLineEdit* e : {edtDataIni, edtDataFim}) {
        e->setEnabled(liga);
        if (!liga) e->clear();
    }
    if (!liga) return;
    // The edits have to be enabled by now, since a disabled widget cannot take the focus.
    edtDataIni->setFocus();
    // The period is filled in only over a blank start date, so a start date already there is kept.
    // Unticking clears both edits, so ticking the box again comes through here with a blank start.
    if (TFuncaoGeral::DataVazia(edtDataIni->text())) TFuncaoGeral::PeriodoMesAtual(edtDataIni, edtDataFim, 0);
}

// Searches the benefits, narrowed by the class edit, and passes the chosen code to the benefit
// edit. The edit is read whether or not the class box is ticked.
void TFrmFiltrosMovBeneficios::spbtnPesqBenefClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("codigo_beneficio"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("descricao"), QStringLiteral("Nome"), QString(), 300);
    // The select has no "where" of its own, so CondicaoClasse has to bring that word along with
    // its condition. The text it returns must also fit in front of the "order by".
    const QString sql = QStringLiteral("select b.codigo_beneficio, b.descricao from beneficios b "
                                       "inner join tipobeneficios t on t.codigo_tipoben = b.codigo_tipoben")
        + TFrmFiltrosBeneficios::CondicaoClasse(classif.edit->text(), QStringLiteral("b.codigo_tipoben"))
        + QStringLiteral(" order by b.descricao");
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Benefícios"), QStringLiteral("codigo_beneficio"),
                                             QStringLiteral("descricao"), sql, false);
    // An empty code means nothing was chosen, and the benefit edit then keeps its text.
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(benef.edit, codigo);
}

// Returns the conditions shared by both models and appends their values to params. The caller
// names the patient, class and benefit columns because the table aliases differ (P and B in model
// I, PA and BE in model II). The alias CB is fixed here, so both statements must call
// CABMVBENEFICIO that. The result continues an existing "where".
QString TFrmFiltrosMovBeneficios::filtros(const QString& pac, const QString& tipo, const QString& ben,
                                          QVariantList& params)
{
    QString sql;
    // Periodo gives a bare condition, hence the " and " added here; the Lista results below are
    // appended as they come. Values enter params in the order period, patient, class, benefit, the
    // same order as their places in the text.
    if (ChkDataRes->isChecked())
        sql += QStringLiteral(" and ")
            + RelComum::Periodo(QStringLiteral("CB.DATA_AUTORIZACAO"), edtDataIni->text(), edtDataFim->text(), params);
    sql += RelComum::Lista(paciente.check, pac, paciente.edit, params);
    sql += RelComum::Lista(classif.check, tipo, classif.edit, params);
    sql += RelComum::Lista(benef.check, ben, benef.edit, params);
    return sql;
}

// Builds the report title: quebra 1 gives "Movimentação de Benefícios agrupados por
// Classificação", followed by the two dates when the period box is ticked.
QString TFrmFiltrosMovBeneficios::titulo(int quebra) const
{
    QString t = QStringLiteral("Movimentação de Benefícios agrupados por ");
    // The bounds check protects the array access; a value outside the enum leaves the title
    // without a grouping word.
    if (quebra >= 0 && quebra <= qbDataSolicitacao) t += QString::fromUtf8(kPalavras[quebra]);
    if (ChkDataRes->isChecked())
        t += QStringLiteral(" - ") + edtDataIni->text() + QStringLiteral(" a ") + edtDataFim->text();
    return t;
}

QString TFrmFiltrosMovBeneficios::ConfiguraQuebra(TFrmRelMovBeneficios& rel)
{
    // The patient, the class and the benefit break by their codes (two of one
    // name are two groups); each name is ordered with its code after it.
    struct Quebra {
        // The fields are named as the select in btnImprimeClick returns them, some of them
        // aliases: CODPAC, CODBEN and DESCRICAO2 exist only through its "as" clauses. Renaming one
        // there means changing it here.
        const char* chave;
        const char* campo;
        const char* rotulo;
        const char* col1;     // null: the designed benefit column
        const char* tit1;
        const char* ordem;
    };
    // One row for each qb... value, in enum order, since the combo index picks the row.
    static const Quebra quebras[] = {
        {"CODPAC", "NOME_PACIENTES", "Paciente Beneficiado:", "DESCRICAO", "Benefício", "nome_pacientes, P.CODI_PACIENTES"},
        {"CODIGO_TIPOBEN", "DESCRICAO2", "Classificação:", "NOME_PACIENTES", "Paciente Beneficiado", "descricao2, B.CODIGO_TIPOBEN"},
        {"CODBEN", "DESCRICAO", "Benefício:", "NOME_PACIENTES", "Paciente Beneficiado", "descricao, B.CODIGO_BENEFICIO"},
        {"PORCENTAGEM", "PORCENTAGEM", "Porcentagem:", nullptr, nullptr, "porcentagem"},
        {"DATA_AUTORIZACAO", "DATA_AUTORIZACAO", "Data de Autorização:", nullptr, nullptr, "CB.DATA_AUTORIZACAO"},
        {"DATA_SOLICITACAO", "DATA_SOLICITACAO", "Data de Solicitação:", nullptr, nullptr, "CB.DATA_SOLICITACAO"},
    };
    // A combo with no selection reports -1, which becomes 0, the patient grouping. The upper limit
    // 5 is the last row of the table.
    const int i = qBound(0, rgQuebra->currentIndex(), 5);
    const Quebra& q = quebras[i];
    rel.qrgrpHeadQuebra->KeyField = QString::fromLatin1(q.chave);
    rel.qrlQuebra->Text = QString::fromUtf8(q.rotulo);
    rel.qrdbQuebra->Field = QString::fromLatin1(q.campo);
    // Percentage and dates are raw values that need a display format; the name fields used by the
    // other groupings are printed as they are.
    if (i == qbPorcentagem) rel.qrdbQuebra->format(TReportFormat::Mask(QStringLiteral("0.00 %")));
    if (i == qbDataAutorizacao || i == qbDataSolicitacao) rel.qrdbQuebra->format(TReportFormat::Date());
    // The percentage and date groupings have a null col1, so both detail columns keep the fields
    // and headings the report was designed with.
    if (q.col1) {
        rel.qrdbColuna1->Field = QString::fromLatin1(q.col1);
        rel.qrlColuna1->Text = QString::fromUtf8(q.tit1);
        // The other detail column: the benefit when grouping by class, else the class.
        const bool porClasse = i == qbClassificacao;
        // Column 2 shows what neither the group heading nor column 1 shows. Grouped by class,
        // column 1 is the patient and column 2 the benefit; grouped by benefit, column 1 is the
        // patient and column 2 the class.
        rel.qrdbColuna2->Field = porClasse ? QStringLiteral("DESCRICAO") : QStringLiteral("DESCRICAO2");
        rel.qrlColuna2->Text = porClasse ? QStringLiteral("Benefício") : QStringLiteral("Classificação");
        if (i == qbPaciente) {
            rel.qrdbColuna1->Field = QStringLiteral("DESCRICAO");
            rel.qrlColuna1->Text = QStringLiteral("Benefício");
        }
    }
    // The bounded index is passed on, so title and grouping agree even when the combo has no
    // selection.
    rel.qrlTituloRel->Text = titulo(i);
    return QStringLiteral(" order by ") + QString::fromLatin1(q.ordem);
}

// Model II has its own statement and report, so it leaves at once; the rest of the method belongs
// to model I.
void TFrmFiltrosMovBeneficios::btnImprimeClick()
{
    if (chkModelo2->isChecked()) {
        ImprimeModelo2();
        return;
    }
    // The period condition takes both dates, so with the box ticked a blank one stops the print
    // with a message tied to its edit, before any query is built.
    if (ChkDataRes->isChecked()) {
        if (TFuncaoGeral::DataVazia(edtDataIni->text())) {
            TFuncaoGeral::Mensagem(QStringLiteral("Informe o parâmetro data inicial!"), edtDataIni);
            return;
        }
        if (TFuncaoGeral::DataVazia(edtDataFim->text())) {
            TFuncaoGeral::Mensagem(QStringLiteral("informe o parâmetro data final!"), edtDataFim);
            return;
        }
    }
    RelComum::Protegido(this, [this] {
        QVariantList params;
        // Gives one row for each benefit line of a grant, with the header's values repeated on
        // every line. The inner joins drop grants without lines, while the left joins keep those
        // without a user or pharmacy. The closing "0 = 0" lets each optional condition start with
        // "and", and leaves a valid statement when no filter is ticked.
        QString sql = QStringLiteral(
            "select CB.CODIGO_CAB as codigo, CB.VALOR_AUTORIZADO, CB.PORCENTAGEM, CB.DATA_AUTORIZACAO, "
            "CB.DATA_SOLICITACAO, MB.QUANTIDADE, MB.VALOR_SOLICITADO, B.DESCRICAO, P.NOME_PACIENTES, "
            "cast(substring(CB.OBSERVACAO from 1 for 300) as varchar(300)) as observacao, B.CODIGO_TIPOBEN, "
            "U.USERNAME, T.DESCRICAO as descricao2, C.NOME as farmacia, P.CODI_PACIENTES as codpac, "
            "B.CODIGO_BENEFICIO as codben "
            "from CABMVBENEFICIO CB "
            "inner join PACIENTES P on P.CODI_PACIENTES = CB.CODIGO_PACIENTE "
            "inner join MVBENEFICIOS MB on MB.CODIGO_CAB = CB.CODIGO_CAB "
            "inner join BENEFICIOS B on B.CODIGO_BENEFICIO = MB.CODIGO_BENEFICIO "
            "inner join TIPOBENEFICIOS T on T.CODIGO_TIPOBEN = B.CODIGO_TIPOBEN "
            "left join USUARIOS U on U.CODIGO = CB.USUARIO_COD "
            "left join CONVENIOS C on C.COD = CB.COD_FARMACIA where 0 = 0");
        sql += filtros(QStringLiteral("P.CODI_PACIENTES"), QStringLiteral("B.CODIGO_TIPOBEN"),
                       QStringLiteral("B.CODIGO_BENEFICIO"), params);
        // The report is a local object: Emite has to be done with it by the time this lambda
        // returns.
        TFrmRelMovBeneficios rel(this);
        // Must come after filtros, as nothing but the ordering may follow the conditions.
        sql += ConfiguraQuebra(rel);
        if (chkSemUsuario->isChecked()) rel.SemUsuario();
        rel.qrgrpHeadQuebra->Header().ForceNewPage = chkAvancar->isChecked();
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

// The model II counterpart of ConfiguraQuebra, with the choices in four parallel arrays that share
// one index. A new grouping needs an entry in each of them, at the position of its enum value.
QString TFrmFiltrosMovBeneficios::ConfiguraQuebraModelo2(TfrmRel_MovBenefObsv& rel)
{
    // These names and the keys below are columns or aliases of the select in ImprimeModelo2 and
    // must change together with it.
    static const char* const campos[] = {"NOMEPAC", "NOMETIP", "NOMEBEN", nullptr, "DATA_AUTORIZACAO", "DATA_SOLICITACAO"};
    // The patient, the class and the benefit break by their codes.
    static const char* const chaves[] = {"CODPAC", "CODTIP", "CODBEN", nullptr, "DATA_AUTORIZACAO", "DATA_SOLICITACAO"};
    static const char* const rotulos[] = {"Paciente Beneficiado:", "Classificação:", "Benefício:", nullptr,
                                          "Data de Autorização:", "Data de Solicitação:"};
    // A name is followed by its code here, so that two patients with the same name do not have
    // their rows mixed, which would split the groups.
    static const char* const ordens[] = {"NomePac, PA.CODI_PACIENTES", "NomeTip, TB.CODIGO_TIPOBEN", "NomeBen, BE.CODIGO_BENEFICIO",
                                         nullptr, "CB.DATA_AUTORIZACAO", "CB.DATA_SOLICITACAO"};
    const int i = qBound(0, rgQuebra->currentIndex(), 5);
    // The arrays hold null at this index, so the method has to leave before reading them.
    if (i == qbPorcentagem) {
        // No percentage in this model: the designed grouping stays, unordered.
        rel.qrlTituloRel->Text = QStringLiteral("Movimentação de Benefícios agrupados por ");
        return QString();
    }
    rel.QRGroup1->KeyField = QString::fromLatin1(chaves[i]);
    rel.qrlQuebra->Text = QString::fromUtf8(rotulos[i]);
    rel.qrdbQuebra->Field = QString::fromLatin1(campos[i]);
    // Relies on the two date groupings being the last values of the enum; one added after them
    // would be formatted as a date too.
    if (i >= qbDataAutorizacao) rel.qrdbQuebra->format(TReportFormat::Date());
    rel.qrlTituloRel->Text = titulo(i);
    return QStringLiteral(" order by ") + QString::fromLatin1(ordens[i]);
}

// Prints model II from two queries over the same rows: first a count of the patients, then the
// detail lines. Both use the same joins, conditions and parameters, so the printed count fits the
// lines below it.
void TFrmFiltrosMovBeneficios::ImprimeModelo2()
{
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString de = QStringLiteral(
            " from MVBENEFICIOS MB "
            "inner join CABMVBENEFICIO CB on CB.CODIGO_CAB = MB.CODIGO_CAB "
            "inner join PACIENTES PA on PA.CODI_PACIENTES = CB.CODIGO_PACIENTE "
            "inner join BENEFICIOS BE on BE.CODIGO_BENEFICIO = MB.CODIGO_BENEFICIO "
            "inner join TIPOBENEFICIOS TB on TB.CODIGO_TIPOBEN = BE.CODIGO_TIPOBEN "
            "left join USUARIOS U on U.CODIGO = CB.USUARIO_COD "
            "left join CONVENIOS C on C.COD = CB.COD_FARMACIA where 0 = 0");
        // Called once and reused for both queries. A second call would append the values to params
        // again, and they would no longer match the placeholders.
        const QString onde = filtros(QStringLiteral("PA.CODI_PACIENTES"), QStringLiteral("BE.CODIGO_TIPOBEN"),
                                     QStringLiteral("BE.CODIGO_BENEFICIO"), params);
        TfrmRel_MovBenefObsv rel(this);
        // The patients of the selection, counted first.
        // Patients by code: two of one name are two patients.
        TFuncaoGeral::AbreSQL1(QStringLiteral("select count(distinct PA.CODI_PACIENTES)") + de + onde, params);
        // A count without "group by" returns one row even when nothing matches, so the first field
        // can be read without a check. Three grants to two patients give "2 Paciente(s)." The
        // value is copied at once because the dataset belongs to the shared data module.
        const QString pacientes = dmGeral->SDS1->Fields()[0]->AsString();
        rel.qrlPacientes->Text = pacientes + QStringLiteral(" Paciente(s).");
        // The code columns at the end are there for the break keys: CodPac, CodTip and CodBen are
        // what ConfiguraQuebraModelo2 sets as KeyField.
        QString sql = QStringLiteral("select CB.CODIGO_CAB as codigo, PA.NOME_PACIENTES as NomePac, BE.DESCRICAO as NomeBen, "
                                     "CB.OBSERVACAO, CB.DATA_AUTORIZACAO, CB.DATA_SOLICITACAO, MB.QUANTIDADE, U.UserName, "
                                     "TB.DESCRICAO as NomeTip, C.NOME as farmacia, PA.CODI_PACIENTES as CodPac, "
                                     "TB.CODIGO_TIPOBEN as CodTip, BE.CODIGO_BENEFICIO as CodBen")
            + de + onde;
        // Adds an empty text for the percentage grouping, which leaves the statement ending with
        // its conditions.
        sql += ConfiguraQuebraModelo2(rel);
        if (chkSemUsuario->isChecked()) rel.SemUsuario();
        // The sub-total option takes effect in this model; btnImprimeClick does not read that box
        // for model I.
        rel.SubTotal(chkSubTotal->isChecked());
        rel.QRGroup1->Header().ForceNewPage = chkAvancar->isChecked();
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

/*
 * Edits mammography requests, one record of EXAME_MAMOGRAFIA at a time, with a header of codes
 * above five tabs. Bound edits, check boxes and combos write to cdsCadastro, while names and
 * patient data are looked up by code and merely shown. The Exit handlers do those lookups after
 * typing and after a search; scrolling to a record repeats the lookups with m_mostrando set, to
 * keep messages and focus changes away. UnidadesPermitidas, loaded in FormShow, limits the units
 * in the search, on leaving the field and on saving.
 */
#include "UMamografia.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExamesPesquisa.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmMamografia);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// The first text ends a database column name and the second is the caption, so UQLAT is stored but
// UQlat is shown. abaIndicacao1 loops over exactly ten entries; change its count along with this
// table.
const char* const kLocais[][2] = {{"QSL", "QSL"},     {"QIL", "QIL"},     {"QSM", "QSM"},     {"QIM", "QIM"}, {"UQLAT", "UQlat"},
                                  {"UQSUP", "UQsup"}, {"UQMED", "UQmed"}, {"UQINF", "UQinf"}, {"RRA", "RRA"}, {"PA", "PA"}};
// Column ending and caption again. The captions contain accents and must go through S to be read
// as UTF-8.
const char* const kAchados[][2] = {{"NODULO", "Nódulo"},          {"MICROCAL", "Microcalcificação"}, {"ASSIM_FOCAL", "Assimetria Focal"},
                                   {"ASSIM_DIF", "Assimetria Difusa"}, {"ADEN", "Área Densa"},          {"DISTFOC", "Distorção Focal"}};
} // namespace

TfrmMamografia::TfrmMamografia(QWidget* parent) : TfrmBase_Cad(parent)
{
    setObjectName(QStringLiteral("frmMamografia"));
    setWindowTitle(S("Requisição de Mamografia"));
    // The inherited name edit serves here to show the unit's name, so it takes neither typing nor
    // focus.
    dbedtNome->setReadOnly(true);
    dbedtNome->setFocusPolicy(Qt::NoFocus);
    lblNome->hide();
    auto codigo = [this](const char* nome) { return ExamesCampos::Codigo(this, nome, this); };
    dbedtUnidade = codigo("dbedtUnidade");
    spbtnPesqUnid = ExamesCampos::BotaoPesquisa(this, "spbtnPesqUnid", QStringLiteral("[F2]-Pesquisa UPS"));
    dbedtCNES = componente<QLineEdit>(this, "dbedtCNES");
    dbedtCNES->setReadOnly(true);
    dbedtProntuario = componente<QLineEdit>(this, "dbedtProntuario");
    dbedtUF = componente<QLineEdit>(this, "dbedtUF");
    dbedtUF->setMaxLength(2);
    dbedtUF->setMaximumWidth(40);
    dbedtCodMun = codigo("dbedtCodMun");
    spbtnPesqMun = ExamesCampos::BotaoPesquisa(this, "spbtnPesqMun", S("[F2]-Pesquisa Município [F3]-Cadastro"));
    edtNomeMun = componente<QLineEdit>(this, "edtNomeMun");
    edtNomeMun->setReadOnly(true);
    dbedtCodPac = codigo("dbedtCodPac");
    SpeedButton1 = ExamesCampos::BotaoPesquisa(this, "SpeedButton1", QStringLiteral("[F2]-Pesquisa Paciente"));
    spbtnCriaPac = ExamesCampos::BotaoPesquisa(this, "spbtnCriaPac", QStringLiteral("[F3]-Cadastro de Paciente"));
    SpeedButton1->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    spbtnCriaPac->setAccessibleName(QStringLiteral("Incluir paciente"));
    edtNomePac = componente<QLineEdit>(this, "edtNomePac");
    edtNomePac->setReadOnly(true);

    auto* cab = new QGridLayout;
    // Builds one header row: the label in column 0, then a, b and c side by side, with d taking
    // the remaining width. A null widget is skipped, as in the unit row, which has no third one.
    auto linha = [&](int r, const QString& rot, QWidget* a, QWidget* b, QWidget* c, QWidget* d) {
        cab->addWidget(rotulo(rot, a, this), r, 0);
        auto* l = new QHBoxLayout;
        for (QWidget* w : {a, b, c})
            if (w) l->addWidget(w);
        if (d) l->addWidget(d, 1);
        else l->addStretch();
        cab->addLayout(l, r, 1);
    };
    linha(0, QStringLiteral("Unidade:"), dbedtUnidade, spbtnPesqUnid, nullptr, dbedtNome);
    {
        // This row holds three labelled edits, more than linha can place, so it is put together by
        // hand.
        auto* l = new QHBoxLayout;
        l->addWidget(dbedtCNES);
        l->addWidget(rotulo(S("Prontuário:"), dbedtProntuario, this));
        l->addWidget(dbedtProntuario);
        l->addWidget(rotulo(QStringLiteral("UF:"), dbedtUF, this));
        l->addWidget(dbedtUF);
        cab->addWidget(rotulo(QStringLiteral("CNES:"), dbedtCNES, this), 1, 0);
        cab->addLayout(l, 1, 1);
    }
    linha(2, QStringLiteral("Municipio:"), dbedtCodMun, spbtnPesqMun, nullptr, edtNomeMun);
    linha(3, QStringLiteral("Paciente:"), dbedtCodPac, SpeedButton1, spbtnCriaPac, edtNomePac);

    // The tab builders also create dbedtDtUltExame, dbedtDtSol, dbedtExaminador and dbedtNumExame,
    // so they must run before the bindings below use those pointers.
    pgcMamografia = componente<QTabWidget>(this, "pgcMamografia");
    pgcMamografia->addTab(abaPaciente(false), QStringLiteral("Dados Pessoais"));
    pgcMamografia->addTab(abaPaciente(true), QStringLiteral("Dados Residenciais"));
    pgcMamografia->addTab(abaAnamnese(), QStringLiteral("Dados Anamnese"));
    pgcMamografia->addTab(abaIndicacao1(), S("Indicação Clinica I"));
    pgcMamografia->addTab(abaIndicacao2(), S("Indicação Clinica II"));

    // The cast is unchecked and relies on the base form having a vertical box layout. The new
    // parts go in after its first item, and the tabs take the spare height.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->insertLayout(1, cab);
    principal->insertWidget(2, pgcMamografia, 1);
    // Each call places the second widget right after the first, so the pairs form a chain and have
    // to stay in this order. The read-only CNES and name edits are left out.
    setTabOrder(dbedtCodigo, dbedtUnidade);
    setTabOrder(dbedtUnidade, dbedtProntuario);
    setTabOrder(dbedtProntuario, dbedtUF);
    setTabOrder(dbedtUF, dbedtCodMun);
    setTabOrder(dbedtCodMun, dbedtCodPac);
    setTabOrder(dbedtCodPac, pgcMamografia);

    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtUnidade, cdsCadastro, QStringLiteral("COD_UNIDADE"));
    DataBinding::bindEdit(dbedtCNES, cdsCadastro, QStringLiteral("CODCNES"));
    DataBinding::bindEdit(dbedtProntuario, cdsCadastro, QStringLiteral("PRONTUARIO"));
    DataBinding::bindEdit(dbedtUF, cdsCadastro, QStringLiteral("UF"));
    DataBinding::bindEdit(dbedtCodMun, cdsCadastro, QStringLiteral("COD_MUNICIPIO"));
    DataBinding::bindEdit(dbedtCodPac, cdsCadastro, QStringLiteral("COD_PACIENTEMAMO"));
    DataBinding::bindEdit(dbedtDtUltExame, cdsCadastro, QStringLiteral("DT_ULT_EXAME"));
    DataBinding::bindEdit(dbedtDtSol, cdsCadastro, QStringLiteral("MAMO_RAS_DTSOL"));
    DataBinding::bindEdit(dbedtExaminador, cdsCadastro, QStringLiteral("MAMO_RAS_EXAM"));
    DataBinding::bindEdit(dbedtNumExame, cdsCadastro, QStringLiteral("MAMO_RAS_NUMEXAM"));

    // editingFinished comes with Enter as well as with loss of focus, so a handler can run more
    // than once for the same code.
    connect(dbedtUnidade, &QLineEdit::editingFinished, this, &TfrmMamografia::dbedtUnidadeExit);
    connect(dbedtCodMun, &QLineEdit::editingFinished, this, &TfrmMamografia::dbedtCodMunExit);
    connect(dbedtCodPac, &QLineEdit::editingFinished, this, &TfrmMamografia::dbedtCodPacExit);
    connect(spbtnPesqUnid, &QToolButton::clicked, this, &TfrmMamografia::spbtnPesqUnidClick);
    connect(spbtnPesqMun, &QToolButton::clicked, this, &TfrmMamografia::spbtnPesqMunClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmMamografia::SpeedButton1Click);
    connect(spbtnCriaPac, &QToolButton::clicked, this, &TfrmMamografia::spbtnCriaPacClick);
}

TfrmMamografia::~TfrmMamografia()
{
    // The child edits are deleted later, by the QWidget destructor, when this class's part of the
    // object is already gone. Cutting the connections now keeps an editingFinished sent during
    // that teardown from reaching a handler here.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// Creates a check box bound to coluna and files it in Caixas under that name, so a column should
// have one box. With verdadeiroFalso the column holds the texts True and False; otherwise the
// default values of bindCheckBox apply.
QCheckBox* TfrmMamografia::caixa(QWidget* pai, const QString& coluna, const QString& texto, bool verdadeiroFalso)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QStringLiteral("chk") + coluna);
    if (verdadeiroFalso) DataBinding::bindCheckBox(c, cdsCadastro, coluna, QStringLiteral("True"), QStringLiteral("False"));
    else DataBinding::bindCheckBox(c, cdsCadastro, coluna);
    Caixas.insert(coluna, c);
    return c;
}

QComboBox* TfrmMamografia::escolha(const QString& coluna, const QStringList& opcoes)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QStringLiteral("cb") + coluna);
    // The first entry carries a null value and stands for a question not answered.
    c->addItem(QString(), QVariant());
    // The stored value is a letter taken from the position: for NODULO, right breast is A, left
    // breast B and no is C. Adding an option in the middle or reordering them would change the
    // meaning of records already saved; append new ones at the end.
    for (int i = 0; i < opcoes.size(); ++i) c->addItem(opcoes[i], QString(QChar(u'A' + i)));
    DataBinding::bindComboBox(c, cdsCadastro, coluna);
    Escolhas.insert(coluna, c);
    return c;
}

// Builds either patient tab from a list of captions and columns. The edits are not bound to the
// record; they are filed in DadosPaciente by column name, through which dbedtCodPacExit fills them
// and LimpaPaciente empties them. A name that differs from the one used there would leave its edit
// blank.
QWidget* TfrmMamografia::abaPaciente(bool residencial)
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    const QList<QPair<const char*, const char*>> campos =
        residencial ? QList<QPair<const char*, const char*>>{{"UF:", "UF"}, {"Município:", "NOME_CIDADES"}, {"Bairro:", "NOME_BAIRROS"},
                                                             {"Logradouro:", "NOME_RUAS"}, {"CEP:", "CEPE_PACIENTES"}, {"Nro:", "NUME_PACIENTES"},
                                                             {"Ref:", "REFERENCIA"}, {"Fone:", "FONE_PACIENTES"}, {"Celular:", "FONE2"}}
                    : QList<QPair<const char*, const char*>>{{"SUS:", "NSUS"}, {"Sexo:", "SEXO_PACIENTES"}, {"Mãe:", "NMAE_PACIENTES"},
                                                             {"Rg:", "RGID_PACIENTES"}, {"UF emissor:", "RGID_UEFE"}, {"CPF:", "CPF"},
                                                             {"Emissor:", "RGID_ORGAOEMISSOR"}, {"Dt Nasc:", "NASC_PACIENTES"}, {"Idade:", "IDADE"},
                                                             {"Raça/Cor:", "RACA"}, {"Escolar:", "ESCOLAR_COD"}};
    int r = 0;
    for (const auto& [rot, col] : campos) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QStringLiteral("edt") + QLatin1String(col));
        e->setReadOnly(true);
        DadosPaciente.insert(QLatin1String(col), e);
        // Two fields share a grid row, each taking a label column and an edit column. Field 3
        // lands in row 1, with its label in column 2 and its edit in column 3.
        g->addWidget(rotulo(S(rot), e, w), r / 2, (r % 2) * 2);
        g->addWidget(e, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    // With two fields to a row, row r lies below the last one used, so it takes the spare height
    // and keeps the fields at the top.
    g->setRowStretch(r, 1);
    return w;
}

QWidget* TfrmMamografia::abaAnamnese()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    // Adds a question and its field as the next row; r moves on after the field is placed, so both
    // share a row.
    auto pergunta = [&](const char* texto, QWidget* campo) {
        g->addWidget(rotulo(S(texto), campo, w), r, 0);
        g->addWidget(campo, r++, 1);
    };
    pergunta("Tem nódulo ou caroço na mama?", escolha(QStringLiteral("NODULO"), {S("Sim, mama direita"), S("Sim, mama esquerda"), S("Não")}));
    pergunta("Apresenta risco elevado para câncer de mama?", escolha(QStringLiteral("RISCO"), {S("Sim"), S("Não"), S("Não sabe")}));
    pergunta("Antes desta consulta, teve suas mamas examinadas por um profissional de saúde?",
             escolha(QStringLiteral("PRIMEIRO_EXAME"), {S("Sim"), S("Não")}));
    pergunta("Fez mamografia alguma vez?", escolha(QStringLiteral("ULT_EXAME"), {S("Sim"), S("Não"), S("Não sabe")}));
    dbedtDtUltExame = componente<QLineEdit>(w, "dbedtDtUltExame");
    // The mask takes digits only, keeps the slashes in place and shows open positions as
    // underscores.
    dbedtDtUltExame->setInputMask(QStringLiteral("99/99/9999;_"));
    pergunta("Data última mamografia", dbedtDtUltExame);
    g->setRowStretch(r, 1);
    return w;
}

QWidget* TfrmMamografia::abaIndicacao1()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    // Builds the group for one breast. The prefix m, MD or ME, begins every column name inside, so
    // both breasts need the same set of columns in the table.
    auto mama = [&](const char* titulo, const QString& m) {
        auto* gb = new QGroupBox(S(titulo), w);
        auto* g = new QGridLayout(gb);
        g->addWidget(caixa(gb, m + QStringLiteral("_LESAO"), QStringLiteral("Lesão Papilar")), 0, 0, 1, 2);
        // Column names are joined from breast, kind and place: ME, ESP and the entry at index 8
        // give ME_ESP_LOCAL_RRA. The ten boxes fill five rows of two, so index 7 goes to row 3,
        // column 1.
        for (auto [k, rot, col] : {std::tuple{"NOD", "Nódulo Localização", 0}, std::tuple{"ESP", "Espessamento Localização", 1}}) {
            auto* sub = new QGroupBox(S(rot), gb);
            auto* sg = new QGridLayout(sub);
            for (int i = 0; i < 10; ++i)
                sg->addWidget(caixa(sub, m + QLatin1Char('_') + QLatin1String(k) + QStringLiteral("_LOCAL_") + QLatin1String(kLocais[i][0]),
                                    QLatin1String(kLocais[i][1])),
                              i / 2, i % 2);
            g->addWidget(sub, 1, col);
        }
        auto* lin = new QGroupBox(QStringLiteral("Linfonado palpável"), gb);
        auto* ll = new QHBoxLayout(lin);
        ll->addWidget(caixa(lin, m + QStringLiteral("_LIN_PALPAVEL_AXI"), QStringLiteral("Axilar")));
        ll->addWidget(caixa(lin, m + QStringLiteral("_LIN_PALPAVEL_SUPRA"), QStringLiteral("Supraclavicular")));
        g->addWidget(lin, 2, 0);
        auto* desc = new QGroupBox(QStringLiteral("Descarga Papilar"), gb);
        auto* ld = new QHBoxLayout(desc);
        ld->addWidget(caixa(desc, m + QStringLiteral("_DESC_PAPILAR_CRIST"), QStringLiteral("Cristalina")));
        ld->addWidget(caixa(desc, m + QStringLiteral("_DESC_PAPILAR_HEMO"), S("Hemorrágica")));
        g->addWidget(desc, 2, 1);
        return gb;
    };
    l->addWidget(mama("Mama Direita", QStringLiteral("MD")));
    auto* diag = new QGroupBox(S("Mamografia Diagnóstica"), w);
    auto* gd = new QVBoxLayout(diag);
    gd->addWidget(new QLabel(QStringLiteral("Localizado"), diag));
    // Stored as A for the right breast, B for the left and C for both.
    gd->addWidget(escolha(QStringLiteral("LOCALIZADO"), {S("Mama direita"), S("Mama esquerda"), S("Ambas")}));
    gd->addWidget(caixa(diag, QStringLiteral("DIAGNOSTICO"), S("Achados no Exame Clínico")));
    gd->addStretch();
    l->addWidget(diag);
    l->addWidget(mama("Mama Esquerda", QStringLiteral("ME")));
    return w;
}

QWidget* TfrmMamografia::abaIndicacao2()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    // Builds a group with a main check box, bound to chave, above the findings of each breast. The
    // prefix is passed separately because it need not follow from the key: LES_DIAG has its
    // findings under LES_CAN_, as in LES_CAN_ME_ADEN.
    auto grupo = [&](const char* titulo, const QString& chave, const char* rotuloChave, const QString& prefixo, bool mdVerdadeiro) {
        auto* gb = new QGroupBox(S(titulo), w);
        auto* gg = new QGridLayout(gb);
        gg->addWidget(caixa(gb, chave, S(rotuloChave)), 0, 0, 1, 2);
        for (auto [m, rot, col] : {std::tuple{"MD", "Mama Direita", 0}, std::tuple{"ME", "Mama Esquerda", 1}}) {
            auto* sub = new QGroupBox(S(rot), gb);
            auto* sl = new QVBoxLayout(sub);
            // The texts True and False are used just for the right breast of the group that asks
            // for them, the CON_RAD_MD_ columns. The left breast and the other group keep the
            // default values, so the flag must agree with what each column stores.
            for (const auto& a : kAchados)
                sl->addWidget(caixa(sub, prefixo + QLatin1String(m) + QLatin1Char('_') + QLatin1String(a[0]), S(a[1]),
                                    mdVerdadeiro && col == 0));
            gg->addWidget(sub, 1, col);
        }
        return gb;
    };
    g->addWidget(grupo("Controle Radiológico", QStringLiteral("CON_RAD"), "Controle Radiológico Categoria 3", QStringLiteral("CON_RAD_"), true), 0, 0);
    g->addWidget(grupo("Lesão com Diagnóstico", QStringLiteral("LES_DIAG"), "Lesão com Diagnóstico de câncer", QStringLiteral("LES_CAN_"), false), 0, 1);
    g->addWidget(caixa(w, QStringLiteral("AVAL_QT"), S("Avaliação da resposta de QT neoadjuvante")), 1, 0, 1, 2);
    auto* gm = new QGroupBox(QStringLiteral("Mamografia"), w);
    auto* lm = new QGridLayout(gm);
    lm->addWidget(caixa(gm, QStringLiteral("MAMO_RAS"), QStringLiteral("Mamografia de Rastreamento")), 0, 0, 1, 2);
    dbedtDtSol = componente<QLineEdit>(gm, "dbedtDtSol");
    dbedtDtSol->setInputMask(QStringLiteral("99/99/9999;_"));
    dbedtExaminador = componente<QLineEdit>(gm, "dbedtExaminador");
    dbedtNumExame = componente<QLineEdit>(gm, "dbedtNumExame");
    // Row 0 is taken by the check box above, so the edits start at row 1.
    int r = 1;
    for (auto [rot, e] : {std::pair{S("Data de Solicitação"), dbedtDtSol}, std::pair{QStringLiteral("Examinador"), dbedtExaminador},
                          std::pair{QStringLiteral("Nr. Exame"), dbedtNumExame}}) {
        lm->addWidget(rotulo(rot, e, gm), r, 0);
        lm->addWidget(e, r++, 1);
    }
    g->addWidget(gm, 2, 0, 1, 2);
    return w;
}

void TfrmMamografia::Registra()
{
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmMamografia"), QStringLiteral("EXAME_MAMOGRAFIA"), QStringLiteral("COD"),
                                      QStringLiteral("COD_UNIDADE"), QStringLiteral("USU"));
}

void TfrmMamografia::FormShow(QObject* Sender)
{
    // Registration and the current form name are in place before the base FormShow runs.
    Registra();
    if (dmGeral) dmGeral->FormularioAtual = QStringLiteral("frmMamografia");
    TfrmBase_Cad::FormShow(Sender);
    // These two fields come from the joined tables and are not columns of EXAME_MAMOGRAFIA, so
    // they are kept out of its updates. They are looked up after the base FormShow, and one that
    // is not found is skipped.
    for (const char* c : {"RAZAO", "NOME_CIDADES"})
        if (TField* f = cdsCadastro->FindField(QLatin1String(c))) f->InUpdate = false;
    resize(555, height());
    // The list is stored without its parentheses for EstaNaLista and FiltroLista; with no
    // connection module it is empty.
    UnidadesPermitidas = dmConexao ? TFuncaoGeral::RemoveParenteses(dmConexao->UnidadesPermitidas) : QString();
    pgcMamografia->setCurrentIndex(0);
    // Opening the data may already have scrolled to a record and filled in its patient, so the
    // clearing comes last.
    LimpaPaciente();
    dbedtUnidade->setFocus();
}

void TfrmMamografia::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    // Both joins are inner ones: a record whose unit or municipality has no match does not appear.
    // The patient is not joined, so one that is missing does not hide the record.
    DataSet.CommandText = QStringLiteral("select m.*, u.RAZAO, c.NOME_CIDADES from EXAME_MAMOGRAFIA m join UPS u on u.COD = m.COD_UNIDADE "
                                         "join CIDADES c on c.CODI_CIDADES = m.COD_MUNICIPIO order by m.COD");
    // The query spans three tables, so the one that receives the changes has to be named.
    DataSet.UpdateTableName = QStringLiteral("EXAME_MAMOGRAFIA");
}

void TfrmMamografia::cdsCadastroAfterScroll(TClientDataSet& DataSet)
{
    TfrmBase_Cad::cdsCadastroAfterScroll(DataSet);
    // While this is set, dbedtCodPacExit reports no unknown patient and leaves the focus alone.
    m_mostrando = true;
    // The names are queried directly because dbedtUnidadeExit and dbedtCodMunExit would also move
    // the focus, and could show messages, while the user is just browsing. The codes are read from
    // the bound edits, which must already show the new record.
    dbedtNome->setText(ExamesPesquisa::Nome(QStringLiteral("select NFAN from UPS where COD = ?"), dbedtUnidade->text()));
    edtNomeMun->setText(ExamesPesquisa::Nome(QStringLiteral("select NOME_CIDADES from CIDADES where CODI_CIDADES = ?"), dbedtCodMun->text()));
    // dbedtCodPacExit returns early on an empty or unknown code without clearing anything, so the
    // previous patient must be removed first.
    LimpaPaciente();
    dbedtCodPacExit();
    m_mostrando = false;
}

bool TfrmMamografia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            const bool maiuscula = dmConexao && dmConexao->LetraMaiuscula == 1;
            if (watched == dbedtUnidade && k == Qt::Key_F2) spbtnPesqUnidClick();
            else if (watched == dbedtCodMun && k == Qt::Key_F2) spbtnPesqMunClick();
            else if (watched == dbedtCodMun) TFuncaoConfig::AbreForm(QStringLiteral("frmMunicipio"), maiuscula ? 1 : 0, 0, 0);
            else if (watched == dbedtCodPac && k == Qt::Key_F2) SpeedButton1Click();
            else if (watched == dbedtCodPac) spbtnCriaPacClick();
            else return TfrmBase_Cad::eventFilter(watched, event);
            return true;
        }
    }
    return TfrmBase_Cad::eventFilter(watched, event);
}

// Empties the display alone: the edits are unbound, so neither the record nor its patient code
// changes.
void TfrmMamografia::LimpaPaciente()
{
    edtNomePac->clear();
    for (QLineEdit* e : DadosPaciente) e->clear();
}

// Only the user's own units; the unit's CNES comes with it.
void TfrmMamografia::dbedtUnidadeExit()
{
    dbedtNome->clear();
    const QString c = dbedtUnidade->text().trimmed();
    if (c.isEmpty()) return;
    // A unit outside the user's list is removed from the record as well as from the edit, so the
    // refused code stays in neither, and the focus returns for another try.
    if (!TFuncaoGeral::EstaNaLista(c, UnidadesPermitidas)) {
        TFuncaoGeral::Mensagem(S("Usuário NÃO tem permissão para acessar esta UPS"));
        cdsCadastro->SetValue(QStringLiteral("COD_UNIDADE"), QVariant());
        dbedtUnidade->clear();
        dbedtUnidade->setFocus();
        return;
    }
    const auto r = dmConexao->SQLConexao.select(QStringLiteral("select NFAN, CODCNES from UPS where COD = ?"), {c.toLongLong()});
    // An unknown code leaves the name blank, as it was cleared at the start, and the focus is not
    // moved.
    if (r.isEmpty()) return;
    dbedtNome->setText(r[0].value(0).toString());
    // The CNES is written when it differs from the record's, so merely passing through the field
    // does not put an unchanged record into edit mode.
    if (!m_mostrando && cdsCadastro->FieldByName(QStringLiteral("CODCNES"))->AsString() != r[0].value(1).toString()) {
        if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
        cdsCadastro->SetValue(QStringLiteral("CODCNES"), r[0].value(1));
    }
    dbedtProntuario->setFocus();
}

void TfrmMamografia::spbtnPesqUnidClick()
{
    // An empty filter becomes 1 = 0, which lists no units; leaving the condition out would list
    // them all.
    const QString filtro = TFuncaoGeral::FiltroLista(QStringLiteral("COD"), UnidadesPermitidas, false);
    const QString c = ExamesPesquisa::Escolhe(QStringLiteral("Unidades"),
                                              QStringLiteral("select COD, NFAN as NOME from UPS where ") +
                                                  (filtro.isEmpty() ? QStringLiteral("1 = 0") : filtro) + QStringLiteral(" order by NFAN"),
                                              QStringLiteral("Nome da UPS"), 300);
    if (!c.isEmpty()) {
        // The record must be in edit mode before it is written, and Edit is skipped if it already
        // is. dbedtUnidadeExit then reads the code from the edit, so it depends on the binding
        // having carried the new value there.
        if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
        cdsCadastro->SetValue(QStringLiteral("COD_UNIDADE"), c.toLongLong());
        dbedtUnidadeExit();
    }
    // After a search closed without a choice, an empty field gets the focus back; a code that was
    // already there is kept.
    if (dbedtUnidade->text().trimmed().isEmpty()) dbedtUnidade->setFocus();
}

// m_mostrando is not consulted here, so this handler suits typing and searching but not scrolling.
void TfrmMamografia::dbedtCodMunExit()
{
    edtNomeMun->clear();
    const QString c = dbedtCodMun->text().trimmed();
    if (c.isEmpty()) return;
    const QString nome = ExamesPesquisa::Nome(QStringLiteral("select NOME_CIDADES from CIDADES where CODI_CIDADES = ?"), c);
    if (nome.isEmpty()) TFuncaoGeral::Mensagem(S("Código de Municipio inexistente"));
    else edtNomeMun->setText(nome);
    dbedtCodPac->setFocus();
}

void TfrmMamografia::spbtnPesqMunClick()
{
    TPesq_Monta::PesquisaMunicipio();
    // PesquisaMunicipio returns nothing itself; the chosen code is read from the generic search
    // form, and an empty one means no choice was made.
    const QString c = PesqGenerica()->ChaveRetorno;
    if (!c.isEmpty()) {
        if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
        cdsCadastro->SetValue(QStringLiteral("COD_MUNICIPIO"), c.toLongLong());
        dbedtCodMunExit();
    }
    if (dbedtCodMun->text().trimmed().isEmpty()) dbedtCodMun->setFocus();
}

// The patient's register data, shown only.
void TfrmMamografia::dbedtCodPacExit()
{
    const QString c = dbedtCodPac->text().trimmed();
    if (c.isEmpty()) return;
    // Names are matched to the query's columns by position, so both lists must keep the same
    // length and order. The fixed indexes 0 for the name and 7 for the birth date further down
    // depend on it too.
    const QStringList campos{QStringLiteral("NOME_PACIENTES"), QStringLiteral("NMAE_PACIENTES"), QStringLiteral("CPF"),
                             QStringLiteral("RGID_PACIENTES"), QStringLiteral("RGID_UEFE"),      QStringLiteral("RGID_ORGAOEMISSOR"),
                             QStringLiteral("SEXO_PACIENTES"), QStringLiteral("NASC_PACIENTES"), QStringLiteral("ESCOLAR_COD"),
                             QStringLiteral("RACA"),           QStringLiteral("NSUS"),           QStringLiteral("UF"),
                             QStringLiteral("CEPE_PACIENTES"), QStringLiteral("NUME_PACIENTES"), QStringLiteral("REFERENCIA"),
                             QStringLiteral("FONE_PACIENTES"), QStringLiteral("FONE2"),          QStringLiteral("NOME_CIDADES"),
                             QStringLiteral("NOME_BAIRROS"),   QStringLiteral("NOME_RUAS")};
    // Left joins keep a patient without a registered city, district or street; those fields then
    // come out blank.
    const auto r = dmConexao->SQLConexao.select(
        QStringLiteral("select p.NOME_PACIENTES, p.NMAE_PACIENTES, p.CPF, p.RGID_PACIENTES, p.RGID_UEFE, p.RGID_ORGAOEMISSOR, p.SEXO_PACIENTES, "
                       "p.NASC_PACIENTES, p.ESCOLAR_COD, p.RACA, p.NSUS, p.UF, p.CEPE_PACIENTES, p.NUME_PACIENTES, p.REFERENCIA, "
                       "p.FONE_PACIENTES, p.FONE2, upper(c.NOME_CIDADES), upper(b.NOME_BAIRROS), upper(r.NOME_RUAS) from PACIENTES p "
                       "left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                       "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS where p.CODI_PACIENTES = ?"),
        {c.toLongLong()});
    if (r.isEmpty()) {
        // The message and the focus change are meant for a code the user entered; while a record
        // is being displayed, a missing patient is passed over silently.
        if (!m_mostrando) {
            TFuncaoGeral::Mensagem(S("Código do Paciente inexistente"));
            dbedtCodPac->setFocus();
        }
        return;
    }
    // Brings the personal data to the front, also when scrolling to another record.
    pgcMamografia->setCurrentIndex(0);
    for (int i = 0; i < campos.size(); ++i) {
        const QVariant v = r[0].value(i);
        const QString t = v.typeId() == QMetaType::QDate ? TFuncaoGeral::FormataData(v.toDate()) : v.toString();
        // NOME_PACIENTES has no edit on the tabs, so the lookup gives null for it and the name is
        // set in the header after the loop.
        if (QLineEdit* e = DadosPaciente.value(campos[i])) e->setText(t);
    }
    edtNomePac->setText(r[0].value(0).toString());
    const QDate nasc = r[0].value(7).toDate();
    // IDADE is not in the query; the age is worked out from the birth date as of the session date,
    // and skipped if that date is missing or invalid.
    if (nasc.isValid()) TFuncaoGeral::MostraIdade(DadosPaciente.value(QStringLiteral("IDADE")), nasc, TFuncaoGeral::DataSessao());
}

// Takes the same path as the other searches: edit mode if needed, the code into the record, then
// the Exit handler for the patient's data.
void TfrmMamografia::SpeedButton1Click()
{
    const QString c = ExamesPesquisa::Paciente(this);
    if (!c.isEmpty()) {
        if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
        cdsCadastro->SetValue(QStringLiteral("COD_PACIENTEMAMO"), c.toLongLong());
        dbedtCodPacExit();
    }
    if (dbedtCodPac->text().trimmed().isEmpty()) dbedtCodPac->setFocus();
}

// Opens the patient form and takes nothing back from it; a new patient's code still has to be
// typed or searched for.
void TfrmMamografia::spbtnCriaPacClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmPaciente"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

// Returns true when nothing is pending, when the user declines to save and the changes are
// cancelled, or after the save; false means the unit was refused and the edits are still open.
// With Pergunta false the question is skipped and the save goes ahead.
bool TfrmMamografia::SalvaPendencias(bool Pergunta)
{
    // className gives TfrmMamografia, the same name Registra uses, so the two must stay in step.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, QStringLiteral("COD_UNIDADE"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
                        != mbYes) {
        // CancelaTodos is given no form, so emAcao, built from this one, has to be alive while it
        // runs.
        const TFuncaoConfig::TJanelaEmAcao emAcao(this);
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    // The save checks the unit itself, however the code reached the record.
    const QString unidade = cdsCadastro->FieldByName(QStringLiteral("COD_UNIDADE"))->AsString().trimmed();
    // Must come before the base save, while the record can still be held back; dbedtUnidade goes
    // along with the message.
    if (!TFuncaoGeral::EstaNaLista(unidade, UnidadesPermitidas)) {
        TFuncaoGeral::Mensagem(S("Usuário NÃO tem permissão para acessar esta UPS"), dbedtUnidade);
        return false;
    }
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TfrmBase_Cad::SalvaPendencias(Pergunta);
    return true;
}

void TfrmMamografia::btnGravarClick()
{
    struct Checagem {
        QLineEdit* campo;
        const char* mensagem;
    };
    // Checked in this order, and the first empty field stops the save with its own message. With
    // unit and municipality both empty, the unit alone is reported.
    for (const Checagem& c : {Checagem{dbedtUnidade, "Favor informar a Unidade para continuar."},
                              Checagem{dbedtCodMun, "Favor informar o Municipio para continuar."},
                              Checagem{dbedtCodPac, "Favor informar o Paciente para continuar."}})
        if (c.campo->text().trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(S(c.mensagem), c.campo);
            return;
        }
    TfrmBase_Cad::btnGravarClick();
    // Comes after the base save, since that can scroll the data and fill the patient in again.
    LimpaPaciente();
}

void TfrmMamografia::btnCancelarClick()
{
    TfrmBase_Cad::btnCancelarClick();
    // Cancelling can scroll the data as well, so the clearing follows it here too.
    LimpaPaciente();
}

void TfrmMamografia::btnExcluirClick()
{
    // With no record there is nothing to delete, so the base handler is not reached.
    if (cdsCadastro->IsEmpty()) return;
    TfrmBase_Cad::btnExcluirClick();
    LimpaPaciente();
}

/*
 * Maintains families: a main record in cdsFamilia, its members in cdsMembros and a read-only view
 * of its household. Moving to a family calls cdsFamiliaAfterScroll, which reloads the memo and the
 * members, while changes to members or memo put cdsFamilia in edit state so that the pair counts
 * as one pending change. SalvaPendencias checks that pair and writes it in one transaction, and
 * ExcluiFamilia deletes it in the same way. Two flags keep signals from interfering: m_gravando
 * blocks the reload while records are saved or deleted, and m_carregando keeps loading the memo
 * from looking like typing. SomenteLeitura closes the editing paths when the user may only look.
 */
#include "U_Familia.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UErroBanco.h"
#include "ULogar.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UTerritorio.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_Familia);

namespace {

// Holds "S" for the head of the family. The grid's model, MarcaResponsavel and the check in
// SalvaPendencias all compare with exactly that letter, so any other value, blank included, means
// not the head.
const QString kRespons = QStringLiteral("RESPONS");

// The members' grid: the head of the family is a check box.
class TModeloMembros : public TDataSetModel {
public:
    using TDataSetModel::TDataSetModel;
    // No real column has index -1, so until the form sets this the model behaves like its base
    // class.
    int colunaResponsavel = -1;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == colunaResponsavel) {
            if (role == Qt::CheckStateRole) {
                // The stored letter is asked from the base class under the display role, since
                // this class itself answers that role with nothing for this column.
                const QVariant v = TDataSetModel::data(index, Qt::DisplayRole);
                return v.toString() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
            }
            // The text is blanked so that the cell shows the box without an "S" or "N" beside it.
            // Code that needs the letter must therefore read the dataset and not this model.
            if (role == Qt::DisplayRole || role == Qt::EditRole) return QVariant();
        }
        return TDataSetModel::data(index, role);
    }
};

// Household columns of the "Domicílio" tab: field, caption, expression.
struct TColunaDomicilio {
    // One name with three uses: the column alias in SqlFamilia, the dataset field, and the object
    // name of the edit that is bound to it.
    const char* campo;
    // An empty caption puts the edit on the same row as the one before it, so the first entry of
    // the table must have a caption.
    const char* titulo;
    // Written against the alias dma, which is not in SqlFamilia's own from clause but belongs to
    // the subquery that DomicilioAtual makes.
    const char* expressao;
    // The extra join the expression needs, or empty when the column comes from dma itself.
    const char* juncao;
};
// Both the query and the "Domicílio" tab are built from this table, in this order, so an entry
// added here appears in both. A name entry comes right after its code to share the code's row.
const TColunaDomicilio kDomicilio[] = {
    {"DT_CADASTRO_DOMICILIO", "Dt. Cadastro:", "dma.dt_cadastro", ""},
    {"COD_DOMICILIO", "Domicílio:", "dma.cod", ""},
    {"COD_RUA", "Logradouro:", "dma.cod_rua", ""},
    {"NOME_RUA", "", "r.nome_ruas", "left join ruas r on r.codi_ruas = dma.cod_rua"},
    {"NUMERO", "Número:", "dma.numero", ""},
    {"COMPLEMENTO", "Complemento:", "dma.complemento", ""},
    {"COD_BAIRRO", "Bairro:", "dma.cod_bairro", ""},
    {"NOME_BAIRRO", "", "b.nome_bairros", "left join bairros b on b.codi_bairros = dma.cod_bairro"},
    {"COD_CIDADE", "Cidade:", "dma.cod_municipio", ""},
    {"NOME_CIDADE", "", "c.nome_cidades", "left join cidades c on c.codi_cidades = dma.cod_municipio"},
    {"COD_UF", "UF:", "dma.cod_uf", ""},
    {"SIGLA_UF", "", "u.sigl_uefe", "left join uefe u on u.codi_uefe = dma.cod_uf"},
    {"CEP", "CEP:", "dma.cep", ""},
    {"COD_PROF_DOMICILIO", "Profissional:", "dma.cod_profissional", ""},
    {"NOME_PROF_DOMICILIO", "", "fu.nome", "left join funcionarios fu on fu.cod = dma.cod_profissional"},
    {"COD_MICROAREA", "Microárea:", "dma.cod_microarea", ""},
    {"NOME_MICROAREA", "", "m.descricao", "left join microarea m on m.cod = dma.cod_microarea"},
};

// The captions hold accented letters, so the bytes are read as UTF-8. This relies on the source
// file being saved in that encoding.
QString texto(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Builds the datasets first, then the three tabs, and only then the bindings and signals, since
// each stage uses the objects of the one before. Nothing is read from the database here: FormShow
// opens the family dataset.
Tfrm_Familia::Tfrm_Familia(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_Familia"));
    setWindowTitle(QStringLiteral("Cadastro de Família"));
    cdsFamilia = new TClientDataSet(this, QStringLiteral("cdsFamilia"));
    cdsFamilia->CommandText = SqlFamilia();
    cdsFamilia->UpdateTableName = QStringLiteral("FAMILIA");
    cdsFamilia->SetKeyFields({QStringLiteral("COD")});
    cdsMembros = new TClientDataSet(this, QStringLiteral("cdsMembros"));
    cdsMembros->UpdateTableName = QStringLiteral("FAMILIA2");
    // A member is identified by family and person together, so the family code is part of the key
    // and has to be right before the members are written.
    cdsMembros->SetKeyFields({QStringLiteral("CODFAMILIA"), QStringLiteral("CODPESSOA")});
    // The left joins keep a member whose relationship code has no name, while the inner join needs
    // the patient to exist. The age is the days lived divided by 365, so 10950 days give 30.
    cdsMembros->CommandText = QStringLiteral(
        "SELECT F.CODFAMILIA, F.CODPESSOA, P.NOME_PACIENTES, F.PARENTESCO, TN.Nome as DESCRICAO, "
        " (CURRENT_DATE - P.NASC_PACIENTES) / 365 AS IDADE, f.Usuario_Cod, f.respons, f.dtt_ins_familia FROM FAMILIA2 F "
        " INNER JOIN PACIENTES  P ON P.CODI_PACIENTES = F.CODPESSOA "
        " left join tab_tipo tt on Upper(tt.nome) = 'PARENTESCO'"
        " left join tab_nome tn on tn.tab_tipo_cod = tt.cod and tn.cod = f.PARENTESCO"
        " WHERE F.CODFAMILIA = ?");

    // The validator accepts digits only and also an empty field. The length limit keeps the later
    // conversion in range: even 16 digits fit a qint64.
    const auto digitos = [this](QLineEdit* e, int max) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->setMaxLength(max);
    };
    const auto ferramenta = [this](const char* nome, const QString& dica) {
        auto* b = botao<QToolButton>(this, nome, QStringLiteral("..."));
        b->setToolTip(dica);
        // A tool button that took the focus would make the field beside it lose focus and run its
        // exit handler before the search opened.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    digitos(dbedtCodigo, 9);
    btnpesqFam = ferramenta("btnpesqFam", QStringLiteral("Pesquisar Família (F2)"));
    dbedtNomeFam = componente<QLineEdit>(this, "dbedtNomeFam");
    dbedtNomeFam->setMaxLength(80);
    pgcFamilia = componente<QTabWidget>(this, "pgcFamilia");

    auto* abaMembros = new QWidget(pgcFamilia);
    edt_cod_pac = componente<QLineEdit>(abaMembros, "edt_cod_pac");
    digitos(edt_cod_pac, 16);
    edt_cod_pac->setMaximumWidth(90);
    spbtnPesqPac = ferramenta("spbtnPesqPac", QStringLiteral("Pesquisar Paciente (F2)"));
    spbtnCriaPac = ferramenta("spbtnCriaPac", QStringLiteral("Cadastro de Paciente (F3)"));
    edt_paciente = Territorio::campoNome(abaMembros, "edt_paciente", QStringLiteral("Nome do Paciente"));
    edt_nascimento = Territorio::campoNome(abaMembros, "edt_nascimento", QStringLiteral("Data de Nascimento"));
    edt_nascimento->setMaximumWidth(90);
    edt_cod_pare = componente<QLineEdit>(abaMembros, "edt_cod_pare");
    digitos(edt_cod_pare, 16);
    edt_cod_pare->setMaximumWidth(90);
    spbtnPesqPar = ferramenta("spbtnPesqPar", QStringLiteral("Pesquisar Parentesco (F2)"));
    spbtnCriaParente = ferramenta("spbtnCriaParente", QStringLiteral("Cadastro de Parentesco (F3)"));
    edt_parentesco = Territorio::campoNome(abaMembros, "edt_parentesco", QStringLiteral("Nome do Parentesco"));
    btnMaisPessoa = botao<QPushButton>(abaMembros, "btnMaisPessoa", QStringLiteral("Item &+"));
    btnMenosPessoa = botao<QPushButton>(abaMembros, "btnMenosPessoa", QStringLiteral("Item &-"));
    auto* modelo = new TModeloMembros(cdsMembros, this);
    modelo->SetColumns({QStringLiteral("CODPESSOA"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("IDADE"),
                        QStringLiteral("DESCRICAO"), kRespons, QStringLiteral("DTT_INS_FAMILIA")},
                       {QStringLiteral("Pessoa"), QStringLiteral("Nome Pessoa"), QStringLiteral("Idade"),
                        QStringLiteral("Parentesco"), QStringLiteral("Resp. Familiar"), QStringLiteral("Dt. Inserção")});
    // Position of RESPONS in the list above, counted from 0. The double-click handler further down
    // tests the same 4, so reordering the columns means changing both.
    modelo->colunaResponsavel = 4;
    dsMembros = modelo;
    grdFamilia = componente<QTableView>(abaMembros, "grdFamilia");
    // In-place editing is off so that the head is changed only through MarcaResponsavel, which
    // keeps the family to one head.
    grdFamilia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFamilia->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFamilia->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFamilia->setModel(dsMembros);
    {
        auto* g = new QGridLayout;
        g->addWidget(rotulo(QStringLiteral("&Paciente:"), edt_cod_pac, abaMembros), 0, 0);
        auto* l1 = new QHBoxLayout;
        // The list type is spelled out because the widgets have different classes and the compiler
        // could not deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{edt_cod_pac, spbtnPesqPac, spbtnCriaPac, edt_paciente, edt_nascimento})
            l1->addWidget(w);
        g->addLayout(l1, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Pa&rentesco:"), edt_cod_pare, abaMembros), 1, 0);
        auto* l2 = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{edt_cod_pare, spbtnPesqPar, spbtnCriaParente, edt_parentesco,
                                                           btnMaisPessoa, btnMenosPessoa})
            l2->addWidget(w);
        g->addLayout(l2, 1, 1);
        auto* v = new QVBoxLayout(abaMembros);
        v->addLayout(g);
        v->addWidget(grdFamilia);
    }
    pgcFamilia->addTab(abaMembros, QStringLiteral("Membros"));

    auto* abaComplementar = new QWidget(pgcFamilia);
    dbedtReligCod = componente<QLineEdit>(abaComplementar, "dbedtReligCod");
    digitos(dbedtReligCod, 9);
    dbedtReligCod->setMaximumWidth(90);
    spbtnPesqRelig = ferramenta("spbtnPesqRelig", QStringLiteral("Pesquisar Religião (F2)"));
    spbtnCriaReligiao = ferramenta("spbtnCriaReligiao", QStringLiteral("Cadastro de Religião (F3)"));
    dbedtReligNome = Territorio::campoNome(abaComplementar, "dbedtReligNome", QStringLiteral("Nome da Religião"));
    dbedtSIAB = componente<QLineEdit>(abaComplementar, "dbedtSIAB");
    dbedtSIAB->setMaxLength(20);
    dbchkVeiculo = botao<QCheckBox>(abaComplementar, "dbchkVeiculo", QStringLiteral("Possui Veículo"));
    // Unlike the other fields of this tab the memo is not bound to the dataset.
    // cdsFamiliaAfterScroll loads it and SalvaPendencias copies it back into OBS.
    dbedtMemo = componente<QPlainTextEdit>(abaComplementar, "dbedtMemo");
    dbedtMemo->setAccessibleName(QStringLiteral("Observações"));
    {
        auto* g = new QGridLayout(abaComplementar);
        g->addWidget(rotulo(QStringLiteral("Re&ligião:"), dbedtReligCod, abaComplementar), 0, 0);
        auto* l = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{dbedtReligCod, spbtnPesqRelig, spbtnCriaReligiao, dbedtReligNome})
            l->addWidget(w);
        g->addLayout(l, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Nro &SIAB:"), dbedtSIAB, abaComplementar), 1, 0);
        g->addWidget(dbedtSIAB, 1, 1);
        g->addWidget(dbchkVeiculo, 2, 1);
        g->addWidget(rotulo(QStringLiteral(" Observações "), dbedtMemo, abaComplementar), 3, 0);
        g->addWidget(dbedtMemo, 3, 1);
    }
    pgcFamilia->addTab(abaComplementar, QStringLiteral("Complementar"));

    auto* abaDomicilio = new QWidget(pgcFamilia);
    {
        auto* g = new QGridLayout(abaDomicilio);
        // Starts at -1 because each captioned entry increments before use. The registration date
        // gets row 0, the household code row 1 and the street code row 2, where the street name
        // joins it.
        int linha = -1;
        QHBoxLayout* atual = nullptr;
        for (const auto& c : kDomicilio) {
            auto* e = componente<QLineEdit>(abaDomicilio, c.campo);
            // The household is only shown here. It is maintained in the window that the button
            // below opens.
            e->setEnabled(false);
            edtsDomicilio << e;
            if (*c.titulo) {
                g->addWidget(rotulo(texto(c.titulo), e, abaDomicilio), ++linha, 0);
                atual = new QHBoxLayout;
                g->addLayout(atual, linha, 1);
            } else {
                e->setAccessibleName(QStringLiteral("Nome"));
            }
            atual->addWidget(e);
        }
        btnCadPessoa = botao<QPushButton>(abaDomicilio, "btnCadPessoa", QStringLiteral("Abrir Cadastro de Domicílio"));
        g->addWidget(btnCadPessoa, ++linha, 1, Qt::AlignRight);
    }
    pgcFamilia->addTab(abaDomicilio, QStringLiteral("Domicílio"));

    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* topo = new QGridLayout;
    topo->addWidget(rotulo(QStringLiteral("&Código:"), dbedtCodigo, this), 0, 0);
    auto* l = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, btnpesqFam, btnFirst, btnPrior, btnNext, btnLast}) l->addWidget(w);
    l->addStretch();
    topo->addLayout(l, 0, 1);
    topo->addWidget(rotulo(QStringLiteral("&Descrição:"), dbedtNomeFam, this), 1, 0);
    topo->addWidget(dbedtNomeFam, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(pgcFamilia);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar}));

    DataBinding::bindEdit(dbedtCodigo, cdsFamilia, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNomeFam, cdsFamilia, QStringLiteral("DESCRICAO"));
    DataBinding::bindEdit(dbedtReligCod, cdsFamilia, QStringLiteral("RELIGIAO"));
    DataBinding::bindEdit(dbedtReligNome, cdsFamilia, QStringLiteral("RELIGNOME"));
    DataBinding::bindEdit(dbedtSIAB, cdsFamilia, QStringLiteral("SIAB"));
    // The box stands for "1" when checked and "0" when not, and NovaFamilia starts a family with
    // 0.
    DataBinding::bindCheckBox(dbchkVeiculo, cdsFamilia, QStringLiteral("VEICULO"), QStringLiteral("1"), QStringLiteral("0"));
    // Works because each edit was named after its field when the tab was built.
    for (QLineEdit* e : edtsDomicilio) DataBinding::bindEdit(e, cdsFamilia, e->objectName());

    // Only the family's own columns are written, by its code.
    cdsFamilia->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        // The family query also returns the religion's name and the household columns, which are
        // not columns of FAMILIA. Leaving them out of the update keeps them from the generated
        // statement, and a new column of the table must be added here to be saved.
        static const QStringList proprias = {QStringLiteral("COD"), QStringLiteral("DESCRICAO"), QStringLiteral("RELIGIAO"),
                                             QStringLiteral("VEICULO"), QStringLiteral("OBS"), QStringLiteral("SIAB"),
                                             QStringLiteral("USUARIO_COD")};
        for (const auto& f : ds.Fields()) {
            f->InUpdate = proprias.contains(f->FieldName, Qt::CaseInsensitive);
            // The row is matched by code alone, so changes made to other columns since it was read
            // do not stop the update.
            f->InKey = f->FieldName.compare(QLatin1String("COD"), Qt::CaseInsensitive) == 0;
        }
    };
    cdsMembros->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODFAMILIA"), QStringLiteral("CODPESSOA")});
        // These three come from joins or are calculated in the members' query, so they must not be
        // written to FAMILIA2.
        for (const char* n : {"NOME_PACIENTES", "DESCRICAO", "IDADE"}) ds.FieldByName(QLatin1String(n))->InUpdate = false;
    };
    // Reloading closes the members' dataset and with it any unsaved member. It therefore runs only
    // while the family is merely being browsed and no save or delete is moving the record.
    connect(cdsFamilia, &TClientDataSet::recordChanged, this, [this] {
        if (!m_gravando && cdsFamilia->State() == TDataSetState::dsBrowse) cdsFamiliaAfterScroll();
    });
    // Only the user's typing should make the family pending. Without the m_carregando test,
    // showing another family's memo would already start an edit.
    connect(dbedtMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_carregando && !SomenteLeitura) EditaFamilia();
    });

    // These are the controls for which eventFilter has F2, F3, focus or other key handling.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, edt_cod_pac, edt_cod_pare, dbedtReligCod, dbedtSIAB, dbedtMemo,
                                                       grdFamilia})
        w->installEventFilter(this);
    connect(grdFamilia, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() == 4) MarcaResponsavel();
    });
    connect(btnpesqFam, &QToolButton::clicked, this, &Tfrm_Familia::btnpesqFamClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &Tfrm_Familia::spbtnPesqPacClick);
    connect(spbtnCriaPac, &QToolButton::clicked, this, &Tfrm_Familia::spbtnCriaPacClick);
    connect(spbtnPesqPar, &QToolButton::clicked, this, &Tfrm_Familia::spbtnPesqParClick);
    connect(spbtnCriaParente, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("PARENTESCO"), false); });
    connect(spbtnPesqRelig, &QToolButton::clicked, this, &Tfrm_Familia::spbtnPesqReligClick);
    connect(spbtnCriaReligiao, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("RELIGIAO"), false); });
    connect(btnMaisPessoa, &QPushButton::clicked, this, &Tfrm_Familia::btnMaisPessoaClick);
    connect(btnMenosPessoa, &QPushButton::clicked, this, &Tfrm_Familia::btnMenosPessoaClick);
    connect(btnCadPessoa, &QPushButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmCadastroDomiciliar"), 0, 0, 0); });
    connect(btnFirst, &QPushButton::clicked, this, &Tfrm_Familia::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &Tfrm_Familia::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &Tfrm_Familia::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &Tfrm_Familia::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &Tfrm_Familia::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &Tfrm_Familia::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrm_Familia::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frm_relatorio_familia"), 0, 0, 0); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Each household column becomes an expression of its own, tied to the row's family by f.cod and
// named after campo. The left joins keep families without a religion in the result, and the order
// by code is what first, previous, next and last follow.
QString Tfrm_Familia::SqlFamilia() const
{
    QString sql = QStringLiteral("select f.COD, f.DESCRICAO, f.RELIGIAO, tn.NOME as RELIGNOME, f.VEICULO, f.OBS, f.SIAB, f.USUARIO_COD");
    for (const auto& c : kDomicilio)
        sql += QStringLiteral(", ") + Territorio::DomicilioAtual(QStringLiteral("f.cod"), texto(c.expressao), texto(c.juncao))
            + QStringLiteral(" as ") + texto(c.campo);
    return sql
        + QStringLiteral(" from familia f left join tab_tipo tt on (upper(tt.nome) = 'RELIGIAO') "
                         "left join tab_nome tn on (tn.tab_tipo_cod = tt.cod and tn.cod = f.religiao) order by f.cod");
}

// Finds the edit by the field name it was given as object name, ignoring case, and returns null
// when the tab has no such field.
QLineEdit* Tfrm_Familia::CampoDomicilio(const QString& campo) const
{
    for (QLineEdit* e : edtsDomicilio)
        if (e->objectName().compare(campo, Qt::CaseInsensitive) == 0) return e;
    return nullptr;
}

bool Tfrm_Familia::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Upper-casing by hand covers a single letter from a to z, so accented letters pass
        // unchanged. Inserting through the cursor replaces a selection as typing would, and
        // triggers textChanged, which marks the family as edited.
        if (watched == dbedtMemo && dmConexao && dmConexao->LetraMaiuscula) {
            const QString t = k->text();
            if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
                dbedtMemo->textCursor().insertText(t.toUpper());
                return true;
            }
        }
        // Space is consumed here so that the grid does not also treat it as a selection key.
        if (watched == grdFamilia && k->key() == Qt::Key_Space) {
            MarcaResponsavel();
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            // F2 opens the search that belongs to the field. dbedtSIAB shares the religion's
            // search, and a control without a search leaves the key to the base class.
            if (watched == dbedtCodigo) btnpesqFamClick();
            else if (watched == edt_cod_pac) spbtnPesqPacClick();
            else if (watched == edt_cod_pare) spbtnPesqParClick();
            else if (watched == dbedtReligCod || watched == dbedtSIAB) spbtnPesqReligClick();
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
        if (k->key() == Qt::Key_F3) {
            if (watched == edt_cod_pac) spbtnCriaPacClick();
            else if (watched == edt_cod_pare) TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("PARENTESCO"), false);
            else if (watched == dbedtReligCod || watched == dbedtSIAB)
                TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("RELIGIAO"), false);
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
    } else if (tipo == QEvent::FocusIn && watched == dbedtCodigo) {
        dbedtCodigoEnter();
    } else if (tipo == QEvent::FocusOut) {
        // Leaving a code field looks up its name. The event is not consumed, so the field still
        // completes its own loss of focus.
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == edt_cod_pac) edt_cod_pacExit();
        else if (watched == edt_cod_pare) edt_cod_pareExit();
        else if (watched == dbedtReligCod || watched == dbedtSIAB) dbedtReligCodExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_Familia::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(640, 475);
    SomenteLeitura = false;
    pgcFamilia->setCurrentIndex(0);
    // A window shown again keeps its open dataset. It must be open before the branches below,
    // which mark its fields, locate or insert.
    if (!cdsFamilia->Active()) cdsFamilia->Open();
    if (TFuncaoConfig::VerificaPermissao(metaObject()->className(), dmGeral ? dmGeral->CodigoUsuario : QString(),
                                         QStringLiteral("1"))) {
        // A true result from the permission check leads to viewing only: buttons, fields and memo
        // are locked, and the other methods test this flag before changing data. The family with
        // the highest code is shown, since no new one may be started.
        SomenteLeitura = true;
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir, btnMaisPessoa, btnMenosPessoa}) b->setEnabled(false);
        for (const auto& f : cdsFamilia->Fields()) f->ReadOnly = true;
        dbedtMemo->setReadOnly(true);
        cdsFamilia->Last();
        cdsFamiliaAfterScroll();
        return;
    }
    // Another window can ask for a family by leaving its code here. It is cleared at once so that
    // the next opening starts a new family instead of showing this one again.
    const int pedida = dmConexao ? dmConexao->CodigoFamilia : 0;
    if (pedida != 0) {
        dmConexao->CodigoFamilia = 0;
        LocalizaFamilia(QString::number(pedida));
    } else {
        NovaFamilia();
    }
}

// Starts an empty family, dropping without a question whatever was being typed, so callers that
// want to keep it must save first.
void Tfrm_Familia::NovaFamilia()
{
    if (SomenteLeitura || !cdsFamilia->Active()) return;
    if (cdsFamilia->State() != TDataSetState::dsBrowse) cdsFamilia->Cancel();
    // The code shown is only a proposal: the generator advances at the save.
    m_codigoProposto = Conexao()->selectValue(QStringLiteral("select gen_id(GEN_FAMILIA, 0) from rdb$database")).toLongLong() + 1;
    cdsFamilia->Insert();
    cdsFamilia->SetValue(QStringLiteral("COD"), m_codigoProposto);
    cdsFamilia->SetValue(QStringLiteral("VEICULO"), 0);
    // The dataset is now inserting, and the recordChanged handler reacts only in browse state, so
    // the reload is called directly. It clears the memo and looks for members under the proposed
    // code.
    cdsFamiliaAfterScroll();
    pgcFamilia->setCurrentIndex(0);
    dbedtNomeFam->setFocus(Qt::OtherFocusReason);
}

// Member entry emptied, memo and members of the family shown.
void Tfrm_Familia::cdsFamiliaAfterScroll()
{
    LimpaPessoa();
    // Keeps the textChanged handler quiet while the memo is filled.
    m_carregando = true;
    dbedtMemo->setPlainText(cdsFamilia->Active() ? cdsFamilia->FieldByName(QStringLiteral("OBS"))->AsString() : QString());
    m_carregando = false;
    bool ok = false;
    // An empty code fails to convert, and ok then selects -1 below. The members' query thus runs
    // for a code no family is expected to have, and the grid is emptied instead of keeping the
    // previous family's members.
    const qint64 codigo = cdsFamilia->Active() ? cdsFamilia->FieldByName(QStringLiteral("COD"))->AsString().toLongLong(&ok) : 0;
    // Closing discards unsaved changes to the members, so this method must not be reached while
    // they still matter.
    cdsMembros->Close();
    cdsMembros->SetParams({ok ? codigo : qint64(-1)});
    cdsMembros->Open();
}

void Tfrm_Familia::LimpaPessoa()
{
    for (QLineEdit* e : {edt_cod_pac, edt_paciente, edt_nascimento, edt_cod_pare, edt_parentesco}) e->clear();
}

// Marks the family as pending when something outside its own fields changes, such as the member
// list or the memo. During an insert or an edit it does nothing, and an empty dataset has no
// record to edit.
void Tfrm_Familia::EditaFamilia()
{
    if (cdsFamilia->Active() && cdsFamilia->State() == TDataSetState::dsBrowse && !cdsFamilia->IsEmpty()) cdsFamilia->Edit();
}

// Shows the family of that code, or starts a new one when there is none.
void Tfrm_Familia::LocalizaFamilia(const QString& codigo)
{
    // Pending changes of both datasets are dropped here, so the question about saving has to be
    // asked before this call.
    if (cdsFamilia->State() != TDataSetState::dsBrowse) {
        cdsFamilia->Cancel();
        cdsMembros->CancelUpdates();
    }
    bool ok = false;
    const qint64 c = codigo.trimmed().toLongLong(&ok);
    // A blank or non-numeric code never gets to Locate. It starts a new family, just as an unknown
    // number does.
    if (ok && cdsFamilia->Locate(QStringLiteral("COD"), c))
        cdsFamiliaAfterScroll();
    else
        NovaFamilia();
}

void Tfrm_Familia::dbedtCodigoEnter()
{
    // The state and code on entry are kept for the exit handler, which needs them to tell whether
    // the code was changed and from what.
    m_estadoAnterior = cdsFamilia->State();
    m_codigoAnterior = dbedtCodigo->text();
}

void Tfrm_Familia::dbedtCodigoExit()
{
    // Passing through the field without changing the code must not reload the family or ask about
    // pending changes.
    if (!cdsFamilia->Active() || dbedtCodigo->text() == m_codigoAnterior) return;
    // Copied first, because the field is bound to COD and the call below works on that same
    // dataset, which may change the text shown.
    const QString digitado = dbedtCodigo->text();
    QString codigo;
    try {
        codigo = TFuncaoConfig::SaidaCodigo(cdsFamilia, m_estadoAnterior, QStringLiteral("COD"), m_codigoAnterior);
    } catch (const EAbort&) {
        return;
    }
    Q_UNUSED(codigo);
    // Remembered as the current code so that another loss of focus with the same text does
    // nothing.
    m_codigoAnterior = digitado;
    LocalizaFamilia(digitado);
}

void Tfrm_Familia::btnpesqFamClick()
{
    try {
        // Asks about pending changes before the search opens, since LocalizaFamilia would discard
        // them. A refused save keeps the user on the current family.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Familia"), QString(), 280);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Familia"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                             QStringLiteral("select Cod, Descricao as Nome from familia order by Descricao"), false);
    if (codigo.isEmpty()) return;
    LocalizaFamilia(codigo);
}

// The name and birth date are cleared first, so a code that is invalid, unknown, from another
// municipality or of a deceased patient leaves them blank. btnMaisPessoaClick takes a blank name
// as no valid patient.
void Tfrm_Familia::edt_cod_pacExit()
{
    edt_paciente->clear();
    edt_nascimento->clear();
    bool ok = false;
    const qint64 codigo = edt_cod_pac->text().trimmed().toLongLong(&ok);
    if (!ok || TFuncaoLocal::PacienteOutroMunicipio(edt_cod_pac->text().trimmed())) return;
    // A patient counts as living when the mark is "N", null or empty, so rows in which it was
    // never filled in are accepted.
    const auto linhas = Conexao()->select(
        QStringLiteral("select nome_pacientes as nome, nasc_pacientes as data from pacientes where (falecido = 'N' or "
                       "falecido is null or falecido = '') and codi_pacientes = ?"),
        {codigo});
    if (linhas.isEmpty()) return;
    edt_paciente->setText(linhas[0][0].toString());
    // A missing birth date gives an invalid QDate, whose text is empty, so the field simply stays
    // blank.
    edt_nascimento->setText(linhas[0][1].toDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void Tfrm_Familia::spbtnPesqPacClick()
{
    TfrmPesquisaPacientes* pesquisa = PesquisaPacientes();
    if (!pesquisa) return;
    QString codigo;
    pesquisa->Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    edt_cod_pac->setText(codigo);
    // Setting the text from code raises no focus event, so the lookup is called by hand.
    edt_cod_pacExit();
    edt_cod_pare->setFocus(Qt::OtherFocusReason);
}

// The full patient register; it hands nothing back to this window (origin 0).
void Tfrm_Familia::spbtnCriaPacClick()
{
    TRet_Pac::AbreCadastroPaciente(edt_cod_pac->text().trimmed(), true, 0, SomenteLeitura ? nullptr : cdsFamilia);
    if (edt_cod_pare->isVisible() && edt_cod_pare->isEnabled()) edt_cod_pare->setFocus(Qt::OtherFocusReason);
}

void Tfrm_Familia::edt_cod_pareExit()
{
    // The name is replaced whatever the result, so an unknown code leaves no old name behind for
    // btnMaisPessoaClick to accept.
    edt_parentesco->setText(TFuncaoConfig::NomeTabNome(QStringLiteral("PARENTESCO"), edt_cod_pare->text().trimmed(), QString()));
}

void Tfrm_Familia::spbtnPesqParClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Parente"), QString(), 270);
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Parentes"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t  on t.cod = n.tab_tipo_cod  where n.ativo = 'S' "
                       "and Upper(t.nome) = 'PARENTESCO'"),
        false);
    if (codigo.isEmpty()) return;
    edt_cod_pare->setText(codigo);
    edt_cod_pareExit();
    btnMaisPessoa->setFocus(Qt::OtherFocusReason);
}

// Refreshes the religion's name from its code, in a way that depends on whether the family is
// being edited.
void Tfrm_Familia::dbedtReligCodExit()
{
    if (!cdsFamilia->Active()) return;
    const QString nome =
        TFuncaoConfig::NomeTabNome(QStringLiteral("RELIGIAO"), cdsFamilia->FieldByName(QStringLiteral("RELIGIAO"))->AsString(), QString());
    // An unchanged name ends here, so merely leaving the field does not touch the record.
    if (cdsFamilia->FieldByName(QStringLiteral("RELIGNOME"))->AsString() == nome) return;
    // The name is shown only: it does not make the family pending.
    const bool navegando = cdsFamilia->State() == TDataSetState::dsBrowse;
    if (navegando) {
        // While browsing only the widget is changed, because writing the field would need an edit
        // state.
        dbedtReligNome->setText(nome);
        return;
    }
    // In an insert or edit the field itself can take the name. It does not reach the database, as
    // RELIGNOME is not among the columns written.
    cdsFamilia->SetValue(QStringLiteral("RELIGNOME"), nome);
}

void Tfrm_Familia::spbtnPesqReligClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Religião"), QString(), 270);
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Religião"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t  on t.cod = n.tab_tipo_cod  where n.ativo = 'S' "
                       "and Upper(t.nome) = 'RELIGIAO'"),
        false);
    // The search may be opened for viewing, but its choice is dropped when the family cannot be
    // changed.
    if (codigo.isEmpty() || SomenteLeitura) return;
    // The dataset must be in edit state before the value is set. dbedtReligCodExit then finds it
    // editing and stores the name in the field as well.
    EditaFamilia();
    cdsFamilia->SetValue(QStringLiteral("RELIGIAO"), codigo.toLongLong());
    dbedtReligCodExit();
    dbchkVeiculo->setFocus(Qt::OtherFocusReason);
}

void Tfrm_Familia::btnMaisPessoaClick()
{
    if (SomenteLeitura || !cdsFamilia->Active()) return;
    // Both lookups run again so that the names tested below belong to the codes now in the fields,
    // even if no focus change came before the click.
    edt_cod_pacExit();
    edt_cod_pareExit();
    if (edt_parentesco->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Parentesco Vazio!"), edt_cod_pare);
        return;
    }
    if (edt_paciente->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Paciente Vazio!"), edt_cod_pac);
        return;
    }
    const qint64 paciente = edt_cod_pac->text().trimmed().toLongLong();
    const qint64 familia = cdsFamilia->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // A patient belongs to one family: another family's member, or one
    // already listed here, is refused.
    const QVariant outra = Conexao()->selectValue(
        QStringLiteral("select codfamilia from familia2 where codpessoa = ? and codfamilia <> ?"), {paciente, familia});
    if (outra.isValid() || Territorio::ListaContem(cdsMembros, QStringLiteral("CODPESSOA"), paciente)) {
        // The code shown is that of the family holding the patient. When family 42 is open and the
        // patient belongs to 15 the message ends in 15, and when the patient is already in this
        // list it ends in 42.
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente já cadastrado na Familia.: ")
                                   + (outra.isValid() ? outra.toString() : QString::number(familia)),
                               edt_cod_pac);
        return;
    }
    // The member exists only in the dataset until the family is saved. RESPONS is not set, so a
    // new member is not the head until MarcaResponsavel makes it so.
    cdsMembros->Append();
    // For a new family this is the proposed code, which SalvaPendencias replaces if the generator
    // gives another.
    cdsMembros->SetValue(QStringLiteral("CODFAMILIA"), familia);
    cdsMembros->SetValue(QStringLiteral("CODPESSOA"), paciente);
    // The relationship and patient names are filled in for the grid only and are left out when the
    // row is written.
    cdsMembros->SetValue(QStringLiteral("DESCRICAO"), edt_parentesco->text());
    cdsMembros->SetValue(QStringLiteral("PARENTESCO"), edt_cod_pare->text().trimmed().toLongLong());
    cdsMembros->SetValue(QStringLiteral("NOME_PACIENTES"), edt_paciente->text());
    // The age as the members' query reckons it for the rows it reads.
    cdsMembros->SetValue(QStringLiteral("IDADE"),
                         Conexao()->selectValue(QStringLiteral("select (current_date - nasc_pacientes) / 365 from pacientes "
                                                               "where codi_pacientes = ?"),
                                                {paciente}));
    cdsMembros->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario : QString());
    cdsMembros->SetValue(QStringLiteral("DTT_INS_FAMILIA"), TFuncaoGeral::DataHoraServidor());
    cdsMembros->Post();
    // Adding a member changes no field of the family, so the family is put in edit state for the
    // save to notice.
    EditaFamilia();
    LimpaPessoa();
    edt_cod_pare->setFocus(Qt::OtherFocusReason);
}

void Tfrm_Familia::btnMenosPessoaClick()
{
    if (SomenteLeitura || cdsMembros->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente remover esse item?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // The removal stays pending until the family is saved, and cancelling brings the member back.
    cdsMembros->Delete();
    EditaFamilia();
}

// Toggles the head of the family on the current member; turning one on
// turns the other off, so that the family has one head at most.
void Tfrm_Familia::MarcaResponsavel()
{
    if (SomenteLeitura || !cdsMembros->Active() || cdsMembros->IsEmpty()) return;
    // The loop below moves the current record, so its number is kept in order to return to it.
    const int atual = cdsMembros->RecNo();
    // A blank counts as off, so a member who was never marked is turned on.
    const bool liga = cdsMembros->FieldByName(kRespons)->AsString() != QLatin1String("S");
    if (liga) {
        // With member 1 as head and member 3 chosen, the loop sets 1 to "N", returns to 3 and
        // marks it "S". Choosing member 1 again skips the loop and leaves no head, which
        // SalvaPendencias then refuses.
        for (cdsMembros->First(); !cdsMembros->Eof(); cdsMembros->Next()) {
            if (cdsMembros->RecNo() != atual && cdsMembros->FieldByName(kRespons)->AsString() == QLatin1String("S")) {
                cdsMembros->Edit();
                cdsMembros->SetValue(kRespons, QStringLiteral("N"));
                cdsMembros->Post();
                // There is one head at most, so the search can stop. It also avoids relying on the
                // position after the Post.
                break;
            }
        }
        cdsMembros->SetRecNo(atual);
    }
    cdsMembros->Edit();
    cdsMembros->SetValue(kRespons, liga ? QStringLiteral("S") : QStringLiteral("N"));
    cdsMembros->Post();
    EditaFamilia();
    // Record numbers start at 1 and grid rows at 0, so record 3 is row 2.
    grdFamilia->selectRow(atual - 1);
}

// The tab is changed before the message so that the field to be focused is visible. The constant
// false lets a check refuse and return in one statement.
bool Tfrm_Familia::Recusa(const QString& texto, QWidget* foco, int aba)
{
    pgcFamilia->setCurrentIndex(aba);
    TFuncaoGeral::Mensagem(texto, foco);
    return false;
}

// True means the caller may go on: nothing was pending, the changes were saved, or the user chose
// to drop them. False means that a check or the database refused and the changes are still there.
bool Tfrm_Familia::SalvaPendencias(bool Pergunta)
{
    // Member changes alone would leave the family in browse state, so it is put in edit state
    // before the test for pending changes.
    if (cdsFamilia->State() == TDataSetState::dsBrowse && cdsMembros->ChangeCount() > 0) EditaFamilia();
    if (TFuncaoConfig::SemAlteracaoPendente(cdsFamilia, QStringLiteral("DESCRICAO"), metaObject()->className(), SomenteLeitura)) {
        // Nothing counts as pending at this point, so leftover member changes are dropped and
        // cannot slip into a later save.
        if (cdsMembros->ChangeCount() > 0) cdsMembros->CancelUpdates();
        return true;
    }
    // Declining discards the changes to both datasets and still returns true, because the caller's
    // next step, such as a search, can go ahead.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        cdsFamilia->Cancel();
        cdsFamilia->CancelUpdates();
        cdsMembros->CancelUpdates();
        return true;
    }
    if (cdsFamilia->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty())
        return Recusa(QStringLiteral("Campo Descrição Vazio!"), dbedtNomeFam, 0);
    if (cdsMembros->IsEmpty()) return Recusa(QStringLiteral("A família deve possuir pelo menos um membro"), nullptr, 0);
    bool temResponsavel = false;
    // The rows are read by index without moving the current record, so the grid's selection is the
    // same after the check.
    const int iResp = cdsMembros->FieldByName(kRespons)->Index();
    for (int r = 0; r < cdsMembros->RecordCount(); ++r)
        if (cdsMembros->RowValue(r, iResp).toString() == QLatin1String("S")) temResponsavel = true;
    if (!temResponsavel) return Recusa(QStringLiteral("Selecionar o responsável familiar"), nullptr, 0);

    m_gravando = true;
    // Resets the flag on every way out, including the early returns and an exception.
    const auto fim = qScopeGuard([this] { m_gravando = false; });
    // The family may be in browse state with changes already posted but not yet stored, for
    // instance after a failed save, and the assignments below need an edit state.
    EditaFamilia();
    cdsFamilia->SetValue(QStringLiteral("OBS"), dbedtMemo->toPlainText());
    TFuncaoGeral::GravaUsuario(cdsFamilia);
    // The second test catches a new family posted by an earlier attempt that failed. It is no
    // longer inserting, but the database does not have it yet.
    const bool nova = cdsFamilia->State() == TDataSetState::dsInsert || cdsFamilia->UpdateStatus() == TUpdateStatus::usInserted;
    if (nova) {
        // The generator advances only now; the members follow the code taken.
        const qint64 codigo = Conexao()->nextGeneratorValue(QStringLiteral("GEN_FAMILIA"));
        cdsFamilia->SetValue(QStringLiteral("COD"), codigo);
        if (cdsFamilia->State() != TDataSetState::dsBrowse) cdsFamilia->Post();
        // With 42 proposed and 43 received, the members still carry 42 and are moved to 43. When
        // the codes agree there is nothing to change.
        if (codigo != m_codigoProposto) Territorio::TrocaChaveLista(cdsMembros, QStringLiteral("CODFAMILIA"), codigo);
        // If this save fails, the next attempt takes yet another code and has to compare it with
        // the one the members hold now.
        m_codigoProposto = codigo;
    } else if (cdsFamilia->State() != TDataSetState::dsBrowse) {
        cdsFamilia->Post();
    }
    const qint64 codigo = cdsFamilia->FieldByName(QStringLiteral("COD"))->AsLargeInt();

    // Family, members and the copy of the household's address to the members
    // are written together or not at all.
    TPendingApply aplicados;
    auto tr = Conexao()->startTransaction();
    try {
        // The family goes first so that its row exists when the members that refer to it are
        // inserted. ExcluiFamilia applies the two in the opposite order.
        aplicados.Apply(*tr, {cdsFamilia, cdsMembros});
        // Runs in the same transaction, so the procedure sees the family and members just written,
        // and an error in it undoes them too.
        tr->select(QStringLiteral("select * from pr_copy_ender_dom_to_pessoa(?, ?)"), {codigo, QVariant()});
        tr->commit();
    } catch (const DbError& e) {
        try {
            // A failure of the rollback itself is swallowed so that the user still gets the error
            // that caused it.
            if (tr->isActive()) tr->rollback();
        } catch (...) {
        }
        // Another workstation put one of the members into its family meanwhile:
        // the member's refusal names the patient instead of the engine's text.
        if (e.isUniqueViolation() && e.message().contains(QLatin1String("UNQ_FAMILIA2_PESSOA"), Qt::CaseInsensitive)
            && recusaMembroDeOutraFamilia(codigo))
            return false;
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Erro"),
                         QStringLiteral("Erro ao gravar família!") + QLatin1Char('\n') + e.message(), mbOK);
        if (Conexao()->selectValue(QStringLiteral("select cod from familia where cod = ?"), {codigo}).isValid()) {
            pgcFamilia->setCurrentIndex(0);
            TFuncaoGeral::Mensagem(
                QStringLiteral("Família não pode ser gravada.\r Já existe uma família cadastrada com esse código "), dbedtNomeFam);
        }
        return false;
    }
    // Comes only after the database commit. On the error paths it is not reached, so the changes
    // stay pending and can be corrected and saved again.
    aplicados.Commit();
    return true;
}

// The first member of this family whose patient another family holds: the
// member's refusal with that family's code and the patient, the member made
// current so that it can be taken out. False when none is found.
bool Tfrm_Familia::recusaMembroDeOutraFamilia(qint64 familia)
{
    // Rows are read by index so that the current record moves only once the member in question is
    // found.
    const int iPessoa = cdsMembros->FieldByName(QStringLiteral("CODPESSOA"))->Index();
    const int iNome = cdsMembros->FieldByName(QStringLiteral("NOME_PACIENTES"))->Index();
    for (int r = 0; r < cdsMembros->RecordCount(); ++r) {
        const QVariant pessoa = cdsMembros->RowValue(r, iPessoa);
        const QVariant outra = Conexao()->selectValue(
            QStringLiteral("select codfamilia from familia2 where codpessoa = ? and codfamilia <> ?"), {pessoa, familia});
        // No other family holds this patient, so the search goes on with the next member.
        if (!outra.isValid()) continue;
        // Row r counts from 0 and records from 1. Dataset and grid are moved together so that
        // btnMenosPessoaClick would remove the member named in the message.
        cdsMembros->SetRecNo(r + 1);
        grdFamilia->selectRow(r);
        pgcFamilia->setCurrentIndex(0);
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente já cadastrado na Familia.: ") + outra.toString()
                               + QStringLiteral("\r\nPaciente: ") + pessoa.toString() + QStringLiteral(" - ")
                               + cdsMembros->RowValue(r, iNome).toString());
        return true;
    }
    // The clash can no longer be found, for example because the other family has released the
    // patient, and the caller then shows the general error.
    return false;
}

void Tfrm_Familia::btnGravarClick()
{
    bool gravou = false;
    try {
        // Pressing the button is already the decision to save, so no question is asked.
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    // A successful save leaves the window ready for the next family, while a refused one leaves
    // the record on screen for correction.
    if (gravou && !SomenteLeitura) NovaFamilia();
}

void Tfrm_Familia::btnCancelarClick()
{
    cdsFamilia->Cancel();
    cdsFamilia->CancelUpdates();
    cdsMembros->CancelUpdates();
    // Closing and reopening moves the family's record. The flag keeps that from reloading members
    // in between, as NovaFamilia does so at the end.
    m_gravando = true;
    cdsMembros->Close();
    cdsFamilia->Close();
    // Reading again from the database also brings in what other workstations have saved since.
    cdsFamilia->Open();
    m_gravando = false;
    NovaFamilia();
}

void Tfrm_Familia::btnExcluirClick() { ExcluiFamilia(); }

void Tfrm_Familia::ExcluiFamilia()
{
    if (SomenteLeitura || !cdsFamilia->Active()) return;
    // The code is taken from the screen before the cancellations below, which may change the
    // record shown.
    const QString texto = dbedtCodigo->text().trimmed();
    bool ok = false;
    const qint64 codigo = texto.toLongLong(&ok);
    if (!ok) return;
    // A family linked to a water source is refused before the user is asked to confirm.
    if (Conexao()->selectValue(QStringLiteral("select poco from famxpoc where familia = ?"), {codigo}).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Essa Familia está vinculada á um Local de Água"));
        return;
    }
    if (TFuncaoGeral::CancelaExclusao()) return;
    // A family still being typed was never stored: it is only discarded.
    if (cdsFamilia->State() == TDataSetState::dsInsert || cdsFamilia->UpdateStatus() == TUpdateStatus::usInserted) {
        btnCancelarClick();
        return;
    }
    // Unsaved edits are dropped so that the deletion starts from the stored family and members.
    // The cancellation may move the record, so the family is located again before its members are
    // reloaded.
    cdsFamilia->Cancel();
    cdsFamilia->CancelUpdates();
    cdsMembros->CancelUpdates();
    if (!cdsFamilia->Locate(QStringLiteral("COD"), codigo)) return;
    cdsFamiliaAfterScroll();
    // The log entry is made while the dataset still stands on the family, as after the delete its
    // values would be gone.
    LogarExclusao(texto, QStringLiteral("familia"), cdsFamilia);
    // Deleting the family moves to a neighbouring record. Without the flag the reload would close
    // the members' dataset and lose the deletions waiting in it.
    m_gravando = true;
    auto fim = qScopeGuard([this] { m_gravando = false; });
    // Each delete shortens the list, so going back to the first record until none is left removes
    // them all.
    while (!cdsMembros->IsEmpty()) {
        cdsMembros->First();
        cdsMembros->Delete();
    }
    cdsFamilia->Delete();
    TPendingApply aplicados;
    auto tr = Conexao()->startTransaction();
    try {
        // Members are deleted before the family, so no member row is left pointing to a family
        // already gone.
        aplicados.Apply(*tr, {cdsMembros, cdsFamilia});
        tr->commit();
    } catch (const DbError& e) {
        try {
            if (tr->isActive()) tr->rollback();
        } catch (...) {
        }
        // The rows removed on screen come back, and the family is located again so that the window
        // shows what the database still holds.
        cdsMembros->CancelUpdates();
        cdsFamilia->CancelUpdates();
        cdsFamilia->Locate(QStringLiteral("COD"), codigo);
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu uma falha ao excluir a família: \r\n\r\nMensagem: ")
                               + ErroBanco::Mensagem(e, windowTitle() + QStringLiteral(": exclusão da família")));
        return;
    }
    aplicados.Commit();
    // The flag is lowered by hand because the guard would act only at the end of the method, after
    // NovaFamilia. Dismissing it leaves a single reset.
    fim.dismiss();
    m_gravando = false;
    NovaFamilia();
}

// The four buttons differ only in the letter for the direction. The members follow through the
// recordChanged handler once the dataset is browsing on the new record.
void Tfrm_Familia::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsFamilia, QStringLiteral("F"), true); }
void Tfrm_Familia::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsFamilia, QStringLiteral("P"), true); }
void Tfrm_Familia::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsFamilia, QStringLiteral("N"), true); }
void Tfrm_Familia::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsFamilia, QStringLiteral("L"), true); }

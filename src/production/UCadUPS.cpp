/*
 * Edits the units kept in UPS together with the care teams kept in EQUIPE. Both sit in client
 * datasets that cache changes: moving to another unit raises AfterScroll, which refills the
 * looked-up names, reads that unit's teams and empties the team editor. The team editor is not
 * bound to data; its handlers copy values between the widgets and the cached teams and mark the
 * unit as changed. Shortcuts and leave checks run from a single event filter. Reloading the teams
 * drops their cached changes, which is why m_mudandoRegistro silences the scroll event while a
 * unit is inserted, posted or cancelled.
 */
#include "UCadUPS.h"

#include "Abort.h"
#include "UBase_Cad.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCadUPS);

namespace {
const QString Cod = QStringLiteral("COD");

// The position is the stored code less one: HATEND 3 shows kTurnos[2], the morning and afternoon
// text. TextoTurno and the shift search both count on six entries, and the search puts the texts
// between SQL quotes, so an entry must hold no single quote and the order must stay as it is.
const char* const kTurnos[] = {"ATENDIMENTO SOMENTE PELA MANHÃ", "ATENDIMENTO SOMENTE A TARDE",
                               "ATENDIMENTO NOS TURNOS DA MANHÃ E TARDE", "ATEND. NOS TURNOS DA MANHÃ, TARDE E NOITE",
                               "ATENDIMENTO COM TURNOS INTERMITENTES", "ATENDIMENTO CONTÍNUO 24H. 7 DIAS NA SEMANA"};

// The population columns of a team in the order of the editor's items.
const char* const kPopulacao[][2] = {{"POPULACAO_QUILOMBOLAS", "Quilombolas"}, {"POPULACAO_ASSENTADOS", "Assentados"},
                                     {"POPULACAO_GERAL", "Geral"},             {"POPULACAO_PSE", "PSE"},
                                     {"POPULACAO_PRONASCI", "Pronasci"},       {"POPULACAO_INDIGENA", "Indígena"},
                                     {"POPULACAO_RIBEIRINHA", "Ribeirinha"}};

// The columns the team dataset writes; the joined texts are only shown.
const char* const kColunasEquipe[] = {"COD", "DESCRICAO", "COD_TIPO_EQUIPE", "COD_INE", "AREA", "BUCAL", "ATIVO", "UNIDADE",
                                      "POPULACAO_QUILOMBOLAS", "POPULACAO_ASSENTADOS", "POPULACAO_GERAL", "POPULACAO_PSE",
                                      "POPULACAO_PRONASCI", "POPULACAO_INDIGENA", "POPULACAO_RIBEIRINHA"};

// Tables whose rows keep a unit from being deleted, tested in this order. A
// table this database does not have holds nothing.
const struct {
    // The table and column names are pasted into the SQL text in btnExcluirClick, since a
    // parameter cannot stand for an identifier. Keep them plain constants.
    const char* tabela;
    const char* campo;
    const char* mensagem;
} kGuardas[] = {
    {"FUNCESP", "UNID", "Impossível excluir, Unidade consta no Cadastro de Funcionários"},
    {"ATENDNOVO", "UNID", "Impossível excluir, Unidade consta em Atendimentos"},
    {"AGENDA_COLETA", "UNIDADE", "Impossível excluir, Unidade consta em Agendamento de Análise de Água"},
    {"AGENDA_EXAME", "UNIDADE", "Impossível excluir, Unidade consta em Agendamento de Exame"},
    {"EQUIPE", "UNIDADE", "Impossível excluir, Unidade consta em Equipes de Saúde"},
    {"GRADE_HORARIO", "UNID", "Impossível excluir, Unidade consta em Escala de Funcionário"},
    {"LISTA_EXAME", "UNIDADE", "Impossível excluir, Unidade consta em Lista de Espera de Exame"},
};

// The button takes no keyboard focus, so a click on it leaves the caret in the edit and no leave
// check runs before the search opens.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = botao<QToolButton>(pai, nome, QStringLiteral("..."));
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Same focus rule as the search button: opening a register by mouse does not count as leaving the
// field.
QToolButton* botaoCria(QWidget* pai, const char* nome)
{
    auto* b = botao<QToolButton>(pai, nome, QStringLiteral("+"));
    b->setToolTip(QStringLiteral("Cadastrar"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A read-only text outside the tab order that shows the name a code stands for. It also serves as
// a test: SalvaPendencias and btnMaisClick take an empty name as an unknown code, so a lookup that
// finds nothing must blank it.
QLineEdit* nomeAoLado(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Blank or non-numeric text yields 0 with ok set to false, so callers must test ok and not the
// number: " 12 " gives 12, "12a" fails.
qint64 numero(const QString& texto, bool* ok)
{
    return texto.trimmed().toLongLong(ok);
}

// First column of the first row of a bound query; empty when none or on error.
QString primeiroValor(const QString& sql, const QVariantList& parametros)
{
    // A lookup can be asked for while there is no connection module; it then answers as if nothing
    // was found.
    if (!dmConexao) return QString();
    try {
        // A null first column reads as empty too, since a null QVariant turns into an empty
        // string.
        const auto linhas = dmConexao->SQLConexao.select(sql, parametros);
        return linhas.isEmpty() || linhas[0].isEmpty() ? QString() : linhas[0][0].toString();
    } catch (const DbError&) {
        return QString();
    }
}
} // namespace

// The teams grid: one line per cached team, the shown texts made from its columns.
class TModeloEquipes : public QAbstractTableModel {
public:
    // Both datasets are borrowed and kept as plain pointers, so they must outlive the model. The
    // signals followed are those of the team dataset: a later change in the list of types does not
    // refresh the grid by itself.
    TModeloEquipes(TClientDataSet* ds, TClientDataSet* tipos, QObject* pai)
        : QAbstractTableModel(pai), m_ds(ds), m_tipos(tipos)
    {
        // These three signals share one signature, so a loop can connect them; fieldChanged
        // carries the field and needs a connection of its own. Passing this as the context ends
        // the connections together with the model.
        for (auto sinal : {&TClientDataSet::layoutChanged, &TClientDataSet::recordChanged, &TClientDataSet::stateChanged})
            connect(ds, sinal, this, [this] { recarrega(); });
        connect(ds, &TClientDataSet::fieldChanged, this, [this](TField*) { recarrega(); });
    }
    // A full reset stands in for row-by-row signals. It makes held QModelIndex values stale and
    // clears the view's current row, so code that changes or moves cdsEquipes must read the grid's
    // position first.
    void recarrega()
    {
        beginResetModel();
        endResetModel();
    }
    // A valid parent asks for a child level, which a table does not have, so the answer is no
    // rows; a closed dataset gives none either.
    int rowCount(const QModelIndex& p = {}) const override
    {
        return p.isValid() || !m_ds->Active() ? 0 : m_ds->RecordCount();
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 7; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char* const titulos[] = {"Ativo", "INE", "Equipe", "Tipo Equipe", "Área", "População", "Saúde Bucal"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 7) return QString::fromUtf8(titulos[s]);
        return {};
    }
    // Reads by row number, so painting does not need to move the dataset's current record. A
    // column the dataset lacks gives an empty value instead of an error.
    QVariant valor(int linha, const char* campo) const
    {
        TField* f = m_ds->FindField(QLatin1String(campo));
        return f ? m_ds->RowValue(linha, f->Index()) : QVariant();
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::UserRole)) return {};
        const int r = i.row();
        // Every column answers this role with the team's code. The proxy filters on it to hide the
        // team that is loaded in the editor.
        if (role == Qt::UserRole) return valor(r, "COD");
        switch (i.column()) {
        // Anything but S, null included, shows as NÃO.
        case 0: return valor(r, "ATIVO").toString() == QLatin1String("S") ? QStringLiteral("SIM") : QStringLiteral("NÃO");
        case 1: return valor(r, "COD_INE");
        case 2: return valor(r, "DESCRICAO");
        case 3: return nomeTipo(valor(r, "COD_TIPO_EQUIPE"));
        case 4: return valor(r, "AREA_TXT");
        case 5: return valor(r, "POPULACAO_TXT");
        case 6: {
            // The stored number is the index in cbBucal: 0 is MODALIDADE 1 and 1 is MODALIDADE 2.
            // Null is tested first because toInt would turn it into 0 and show a modality nobody
            // chose.
            const QVariant b = valor(r, "BUCAL");
            if (b.isNull()) return QString();
            return b.toInt() == 0 ? QStringLiteral("MODALIDADE 1") : b.toInt() == 1 ? QStringLiteral("MODALIDADE 2") : QString();
        }
        }
        return {};
    }
    // Scans the loaded list for the SEQ the team keeps. A null type, a list not open yet or an
    // unknown SEQ gives an empty text, so the grid can be painted before the list is there.
    QString nomeTipo(const QVariant& seq) const
    {
        if (seq.isNull() || !m_tipos->Active()) return QString();
        const int s = m_tipos->FieldByName(QStringLiteral("SEQ"))->Index();
        const int n = m_tipos->FieldByName(QStringLiteral("NOME"))->Index();
        for (int i = 0; i < m_tipos->RecordCount(); ++i)
            if (m_tipos->RowValue(i, s).toLongLong() == seq.toLongLong()) return m_tipos->RowValue(i, n).toString();
        return QString();
    }

private:
    TClientDataSet* m_ds;
    TClientDataSet* m_tipos;
};

// The order matters: the datasets come first because the grid model and the bindings take their
// pointers, montaTela creates the tab page that montaEquipes fills, and conecta binds the widgets
// both have made. Nothing is opened here; FormShow does that.
TfrmCadUPS::TfrmCadUPS(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCadUPS"));
    setWindowTitle(QStringLiteral("Cadastro das Unidades Prestadoras de Serviço"));
    cdsUPS = new TClientDataSet(this, QStringLiteral("cdsUPS"));
    cdsUPS->CommandText = QStringLiteral("Select * from UPS order by cod");
    cdsEquipes = new TClientDataSet(this, QStringLiteral("cdsEquipes"));
    // The teams come from a join whose text is set later, in recarregaEquipes, so the table to
    // write and its key are named explicitly.
    cdsEquipes->UpdateTableName = QStringLiteral("EQUIPE");
    cdsEquipes->SetKeyFields({Cod});
    cdsTipoEquipe = new TClientDataSet(this, QStringLiteral("cdsTipoEquipe"));
    cdsTipoEquipe->Tag = 1;   // a list only, never saved with the window
    cdsTipoEquipe->CommandText = QStringLiteral(
        "select N.SEQ, N.COD, upper(N.NOME) as NOME from TAB_NOME N inner join TAB_TIPO T on T.COD = N.TAB_TIPO_COD "
        "where upper(T.NOME) = 'TIPO_EQUIPE' order by N.COD");
    montaTela();
    montaEquipes();
    conecta();
}

// Builds the unit page and the buttons that stay in view under both tabs. Qt's default tab order
// follows the order in which widgets are created, so moving a creation line here also changes
// where the Tab key goes.
void TfrmCadUPS::montaTela()
{
    pgcPrincipal = componente<QTabWidget>(this, "pgcPrincipal");
    tbsUPS = componente<QWidget>(pgcPrincipal, "tbsUPS");
    tbsEquipes = componente<QWidget>(pgcPrincipal, "tbsEquipes");
    pgcPrincipal->addTab(tbsUPS, QStringLiteral("UPS"));
    pgcPrincipal->addTab(tbsEquipes, QStringLiteral("Equipes"));

    QWidget* c = tbsUPS;
    const auto edit = [c](const char* nome, int tamanho) {
        auto* e = componente<QLineEdit>(c, nome);
        if (tamanho > 0) e->setMaxLength(tamanho);
        return e;
    };
    dbedtCodigo = edit("dbedtCodigo", 9);
    dbedtCodigo->setMaximumWidth(90);
    spbtnPesqCod = botaoPesquisa(c, "spbtnPesqCod", QStringLiteral("Pesquisa UPS"));
    dbedtCodCNES = edit("dbedtCodCNES", 7);
    dbedtCodSIA = edit("dbedtCodSIA", 7);
    dbedtRazao = edit("dbedtRazao", 100);
    dbedtNFan = edit("dbedtNFan", 100);
    dbedtSiglaNumSUS = edit("dbedtSiglaNumSUS", 10);
    dbedtSigla = edit("dbedtSigla", 10);
    dbedtCPFCNPJ = edit("dbedtCPFCNPJ", 18);
    dbedtTPU = edit("dbedtTPU", 9);
    spbtnPesqTPU = botaoPesquisa(c, "spbtnPesqTPU", QStringLiteral("Pesquisa Tipo de UPS"));
    spbtnCriaTPU = botaoCria(c, "spbtnCriaTPU");
    edtNomeTPU = nomeAoLado(c, "edtNomeTPU");
    dbedtTPP = edit("dbedtTPP", 9);
    spbtnPesqTPP = botaoPesquisa(c, "spbtnPesqTPP", QStringLiteral("Pesquisa Tipo de Prestador"));
    spbtnCriaTPP = botaoCria(c, "spbtnCriaTPP");
    edtNomeTPP = nomeAoLado(c, "edtNomeTPP");
    dbedtHAtend = edit("dbedtHAtend", 1);
    spbtnPesqHAtend = botaoPesquisa(c, "spbtnPesqHAtend", QStringLiteral("Pesquisa Turno de Atendimento"));
    edtNomeHAtend = nomeAoLado(c, "edtNomeHAtend");
    dbedtHIA = edit("dbedtHIA", 5);
    dbedtHFA = edit("dbedtHFA", 5);
    // The colon is part of the stored time.
    DataBinding::setEditMask(dbedtHIA, QStringLiteral("99:99;1;_"));
    DataBinding::setEditMask(dbedtHFA, QStringLiteral("99:99;1;_"));
    dbedtGeraUnidade = edit("dbedtGeraUnidade", 9);
    dbedtAutorizacao = edit("dbedtAutorizacao", 30);
    dbedtFunc = edit("dbedtFunc", 12);
    spbtnPesqFunc = botaoPesquisa(c, "spbtnPesqFunc", QStringLiteral("Pesquisa Responsável"));
    spbtnCriaFunc = botaoCria(c, "spbtnCriaFunc");
    edtNomeFunc = nomeAoLado(c, "edtNomeFunc");
    dbedtFone = edit("dbedtFone", 20);
    dbedtFax = edit("dbedtFax", 20);
    dbedtBco = edit("dbedtBco", 10);
    dbedtAg = edit("dbedtAg", 10);
    dbedtCC = edit("dbedtCC", 20);
    dbedtLograd = edit("dbedtLograd", 12);
    spbtnPesqLograd = botaoPesquisa(c, "spbtnPesqLograd", QStringLiteral("Pesquisa Logradouros"));
    spbtnCriaLograd = botaoCria(c, "spbtnCriaLograd");
    edtNomeLograd = nomeAoLado(c, "edtNomeLograd");
    dbedtBairro = edit("dbedtBairro", 12);
    spbtnPesqBairro = botaoPesquisa(c, "spbtnPesqBairro", QStringLiteral("Pesquisa Bairros"));
    spbtnCriaBairro = botaoCria(c, "spbtnCriaBairro");
    edtNomeBairro = nomeAoLado(c, "edtNomeBairro");
    dbedtCEP = edit("dbedtCEP", 8);
    dbedtNum = edit("dbedtNum", 7);
    dbedtCompl = edit("dbedtCompl", 30);
    dbedtReferencia = edit("dbedtReferencia", 6);
    dbedtMunicipio = edit("dbedtMunicipio", 4);
    dbedtLocal = edit("dbedtLocal", 2);
    dbchkAtivo = botao<QCheckBox>(c, "dbchkAtivo", QStringLiteral("UPS Ativa"));
    dbchkAtencaoBasica = botao<QCheckBox>(c, "dbchkAtencaoBasica", QStringLiteral("Atenção básica"));
    dbchkMedia = botao<QCheckBox>(c, "dbchkMedia", QStringLiteral("Média"));
    dbchkAlta = botao<QCheckBox>(c, "dbchkAlta", QStringLiteral("Alta"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnFirst->setToolTip(QStringLiteral("Primeiro Registro"));
    btnLast->setToolTip(QStringLiteral("Último Registro"));

    auto* g = new QGridLayout(c);
    int linha = 0;
    // Places a label and its edit in half a row: column 0 is the left half, column 2 the right.
    // The row counter advances after a right half or when extra widgets follow, so a left call
    // expects its right partner next. CNES goes to row 1, column 0 and leaves the counter at 1;
    // SIA then takes column 2 of that row and moves the counter to 2.
    const auto campo = [&](const QString& titulo, const char* nomeRotulo, QLineEdit* e, std::initializer_list<QWidget*> resto,
                           int coluna = 0) {
        auto* l = new QHBoxLayout;
        l->addWidget(e);
        // Name texts take the spare width, while buttons keep their own size.
        for (QWidget* w : resto) l->addWidget(w, qobject_cast<QLineEdit*>(w) ? 1 : 0);
        g->addWidget(rotulo(titulo, e, c, QLatin1String(nomeRotulo)), linha, coluna);
        g->addLayout(l, linha, coluna + 1);
        if (coluna == 2 || resto.size() > 0) ++linha;
    };
    // Takes a whole row: the label in column 0, the rest across columns 1 to 3, and the counter
    // moves on with each call. An edit with nothing beside it stretches; otherwise the line edits
    // next to it do.
    const auto linhaInteira = [&](const QString& titulo, const char* nomeRotulo, QLineEdit* e, std::initializer_list<QWidget*> resto) {
        auto* l = new QHBoxLayout;
        l->addWidget(e, resto.size() ? 0 : 1);
        for (QWidget* w : resto) l->addWidget(w, qobject_cast<QLineEdit*>(w) ? 1 : 0);
        g->addWidget(rotulo(titulo, e, c, QLatin1String(nomeRotulo)), linha, 0);
        g->addLayout(l, linha++, 1, 1, 3);
    };
    linhaInteira(QStringLiteral("Código:"), "lblCodigo", dbedtCodigo, {spbtnPesqCod, dbchkAtivo, btnFirst, btnPrior, btnNext, btnLast});
    campo(QStringLiteral("Codigo CNES:"), "lblCodCNES", dbedtCodCNES, {});
    campo(QStringLiteral("Codigo SIA:"), "lblCodSIA", dbedtCodSIA, {}, 2);
    linhaInteira(QStringLiteral("Razão Social:"), "lblRazao", dbedtRazao, {});
    linhaInteira(QStringLiteral("Nome Fantasia:"), "lblNFan", dbedtNFan, {});
    campo(QStringLiteral("Sigla/Num SUS"), "lblSiglaNumSUS", dbedtSiglaNumSUS, {});
    campo(QStringLiteral("CPF/CNPJ:"), "lblCPFCNPJ", dbedtCPFCNPJ, {}, 2);
    linhaInteira(QStringLiteral("Tipo UPS.:"), "lblTPU", dbedtTPU, {spbtnPesqTPU, spbtnCriaTPU, edtNomeTPU});
    linhaInteira(QStringLiteral("Tipo Prestador:"), "lblTPP", dbedtTPP, {spbtnPesqTPP, spbtnCriaTPP, edtNomeTPP});
    linhaInteira(QStringLiteral("Turno Atend.:"), "lblHAtend", dbedtHAtend, {spbtnPesqHAtend, edtNomeHAtend});
    campo(QStringLiteral("Horario Inicial:"), "lblHIA", dbedtHIA, {});
    campo(QStringLiteral("Horario Final:"), "lblHFA", dbedtHFA, {}, 2);
    campo(QStringLiteral("Gerar BPA na UPS:"), "lblGeraUnidade", dbedtGeraUnidade, {});
    campo(QStringLiteral("Autorização ANVISA:"), "lblAutorizacao", dbedtAutorizacao, {}, 2);
    linhaInteira(QStringLiteral("Responsável:"), "lblFunc", dbedtFunc, {spbtnPesqFunc, spbtnCriaFunc, edtNomeFunc});
    campo(QStringLiteral("Telefone:"), "lblFone", dbedtFone, {});
    campo(QStringLiteral("Número Fax:"), "lblFax", dbedtFax, {}, 2);
    campo(QStringLiteral("Banco:"), "lblBco", dbedtBco, {});
    campo(QStringLiteral("Agência:"), "lblAg", dbedtAg, {}, 2);
    campo(QStringLiteral("Conta Corrente:"), "lblCC", dbedtCC, {});
    campo(QStringLiteral("Sigla:"), "lblSigla", dbedtSigla, {}, 2);
    linhaInteira(QStringLiteral("Logradouro:"), "lblLograd", dbedtLograd, {spbtnPesqLograd, spbtnCriaLograd, edtNomeLograd});
    linhaInteira(QStringLiteral("Bairro:"), "lblBairro", dbedtBairro, {spbtnPesqBairro, spbtnCriaBairro, edtNomeBairro});
    campo(QStringLiteral("CEP:"), "lblCEP", dbedtCEP, {});
    campo(QStringLiteral("Número:"), "lblNum", dbedtNum, {}, 2);
    linhaInteira(QStringLiteral("Complemento:"), "lblCompl", dbedtCompl, {});
    campo(QStringLiteral("Referência:"), "lblReferencia", dbedtReferencia, {});
    campo(QStringLiteral("Município:"), "lblMunicipio", dbedtMunicipio, {}, 2);
    campo(QStringLiteral("Local Cartão SUS:"), "lblLocal", dbedtLocal, {});
    // The field above is a left half without a right partner, so the counter is moved by hand.
    // Without this the complexity group would land on the same row.
    ++linha;
    auto* complexidade = new QGroupBox(QStringLiteral("Complexidade de atendimentos realizados"), c);
    complexidade->setObjectName(QStringLiteral("gbComplexidade"));
    auto* lc = new QHBoxLayout(complexidade);
    // The boxes were created on the page, so they are handed over to the group that now shows
    // them.
    for (QCheckBox* b : {dbchkAtencaoBasica, dbchkMedia, dbchkAlta}) {
        b->setParent(complexidade);
        lc->addWidget(b);
    }
    g->addWidget(complexidade, linha++, 0, 1, 4);
    // The spare height goes to the empty row below, which keeps the fields packed at the top.
    g->setRowStretch(linha, 1);

    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(pgcPrincipal, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

// Builds the team editor above the grid. Its widgets are not bound to cdsEquipes:
// dbgEquipesDblClick fills them and btnMaisClick writes them back, so a new team column needs a
// line in both, and a place in kColunasEquipe to be stored.
void TfrmCadUPS::montaEquipes()
{
    QWidget* t = tbsEquipes;
    cbBucal = componente<QComboBox>(t, "cbBucal");
    cbBucal->addItems({QStringLiteral("MODALIDADE 1"), QStringLiteral("MODALIDADE 2")});
    // No choice is the starting state. It is stored as null, distinct from the first modality at
    // index 0.
    cbBucal->setCurrentIndex(-1);
    chkAtivoEquipe = botao<QCheckBox>(t, "chkAtivoEquipe", QStringLiteral("Ativo"));
    chkAtivoEquipe->setChecked(true);
    edtINE = componente<QLineEdit>(t, "edtINE");
    edtINE->setMaxLength(10);
    edtCodArea = componente<QLineEdit>(t, "edtCodArea");
    edtCodArea->setMaximumWidth(90);
    spbtnPesqArea = botaoPesquisa(t, "spbtnPesqArea", QStringLiteral("Pesquisa Área"));
    spbtnCriaArea = botaoCria(t, "spbtnCriaArea");
    edtNomeArea = nomeAoLado(t, "edtNomeArea");
    cbTipoEquipe = componente<QComboBox>(t, "cbTipoEquipe");
    edtDescricao = componente<QLineEdit>(t, "edtDescricao");
    edtDescricao->setMaxLength(50);
    cbPopulacao = componente<QListWidget>(t, "cbPopulacao");
    // Item i stands for kPopulacao[i]; the loops that load and store the flags rely on that match.
    for (const auto& p : kPopulacao) {
        auto* item = new QListWidgetItem(QString::fromUtf8(p[1]), cbPopulacao);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cbPopulacao->setMaximumHeight(130);
    btnMais = botao<QPushButton>(t, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(t, "btnMenos", QStringLiteral("Item &-"));
    dbgEquipes = componente<QTableView>(t, "dbgEquipes");
    // The grid shows the proxy and not this model, so a row taken from the grid must pass through
    // mapToSource before it is used on the dataset.
    m_modeloEquipes = new TModeloEquipes(cdsEquipes, cdsTipoEquipe, dbgEquipes);
    m_filtroEquipes = new QSortFilterProxyModel(dbgEquipes);
    m_filtroEquipes->setSourceModel(m_modeloEquipes);
    m_filtroEquipes->setFilterRole(Qt::UserRole);
    m_filtroEquipes->setFilterKeyColumn(0);
    dbgEquipes->setModel(m_filtroEquipes);
    dbgEquipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEquipes->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgEquipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEquipes->verticalHeader()->hide();
    dbgEquipes->horizontalHeader()->setStretchLastSection(true);

    auto* g = new QGridLayout;
    int linha = 0;
    const auto par = [&](const QString& titulo, const char* nomeRotulo, QWidget* e, std::initializer_list<QWidget*> resto) {
        auto* l = new QHBoxLayout;
        l->addWidget(e, resto.size() ? 0 : 1);
        for (QWidget* w : resto) l->addWidget(w, qobject_cast<QLineEdit*>(w) ? 1 : 0);
        g->addWidget(rotulo(titulo, e, t, QLatin1String(nomeRotulo)), linha, 0);
        g->addLayout(l, linha++, 1);
    };
    par(QStringLiteral("Saúde Bucal:"), "lblBucal", cbBucal, {chkAtivoEquipe});
    par(QStringLiteral("Código INE:"), "lblINE", edtINE, {});
    par(QStringLiteral("Área:"), "lblArea", edtCodArea, {spbtnPesqArea, spbtnCriaArea, edtNomeArea});
    par(QStringLiteral("Tipo de Equipe:"), "lblTipoEquipe", cbTipoEquipe, {});
    par(QStringLiteral("Descrição:"), "lblDescricao", edtDescricao, {});
    par(QStringLiteral("População Assistida:"), "lblPopulacao", cbPopulacao, {});
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnMais);
    botoes->addWidget(btnMenos);
    auto* l = new QVBoxLayout(t);
    l->addLayout(g);
    l->addLayout(botoes);
    l->addWidget(dbgEquipes, 1);
}

// Ties the widgets to the unit's columns, sets the hooks that shape saving and its errors, and
// connects the events. It is called once, from the constructor: a second call would double the
// connections and run the handlers twice.
void TfrmCadUPS::conecta()
{
    const auto liga = [this](QLineEdit* e, const char* campo) { DataBinding::bindEdit(e, cdsUPS, QLatin1String(campo)); };
    liga(dbedtCodigo, "COD");
    liga(dbedtCodCNES, "CODCNES");
    liga(dbedtCodSIA, "CODSIA");
    liga(dbedtRazao, "RAZAO");
    liga(dbedtNFan, "NFAN");
    liga(dbedtSiglaNumSUS, "SIGLA");
    liga(dbedtSigla, "SIGLA");
    // The taxpayer number is kept as digits and shown in the mask its length calls for.
    TFieldDataLink* cpfCnpj = DataBinding::bindEdit(dbedtCPFCNPJ, cdsUPS, QStringLiteral("CPFCNPJ"));
    // A change of the value redraws the mask, except while the user is in the edit. There the bare
    // digits must stay as typed, and dbedtCPFCNPJExit puts the mask back.
    connect(cpfCnpj, &TFieldDataLink::dataChanged, this, [this, cpfCnpj] {
        if (!dbedtCPFCNPJ->hasFocus()) MascaraCPFCNPJ(cpfCnpj->Read().toString().trimmed());
    });
    // The handler is connected after the binding is made, so the starting value is given its mask
    // by hand.
    MascaraCPFCNPJ(cpfCnpj->Read().toString().trimmed());
    liga(dbedtTPU, "TPU");
    liga(dbedtTPP, "TPP");
    liga(dbedtHAtend, "HATEND");
    liga(dbedtHIA, "HIA");
    liga(dbedtHFA, "HFA");
    liga(dbedtGeraUnidade, "GERAUNIDADE");
    liga(dbedtAutorizacao, "AUTORIZACAO");
    liga(dbedtFunc, "FUNC");
    liga(dbedtFone, "FONE");
    liga(dbedtFax, "FAX");
    liga(dbedtBco, "BCO");
    liga(dbedtAg, "AG");
    liga(dbedtCC, "CC");
    liga(dbedtLograd, "LOGRAD");
    liga(dbedtBairro, "BAIRRO");
    liga(dbedtCEP, "CEP");
    liga(dbedtNum, "NUM");
    liga(dbedtCompl, "COMPL");
    liga(dbedtReferencia, "REFERENCIA");
    liga(dbedtMunicipio, "MUNICIPIO");
    liga(dbedtLocal, "LOCAL");
    const QString S = QStringLiteral("S"), N = QStringLiteral("N");
    // Checked stores S and unchecked stores N, the same letters NovaUnidade writes as defaults.
    DataBinding::bindCheckBox(dbchkAtivo, cdsUPS, QStringLiteral("ATIVO"), S, N);
    DataBinding::bindCheckBox(dbchkAtencaoBasica, cdsUPS, QStringLiteral("COMPLEX_ATENCAO_BASICA"), S, N);
    DataBinding::bindCheckBox(dbchkMedia, cdsUPS, QStringLiteral("COMPLEX_MEDIA"), S, N);
    DataBinding::bindCheckBox(dbchkAlta, cdsUPS, QStringLiteral("COMPLEX_ALTA"), S, N);

    // COD alone identifies the row when the change is written. The marks are cleared first because
    // they belong to the fields and would keep what was set before.
    cdsUPS->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(Cod)->InKey = true;
    };
    // The teams are written by fixed statements of their own columns, found by COD.
    cdsEquipes->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        // AREA_TXT and POPULACAO_TXT are computed by the select, so they must stay out of the
        // statement. Each field starts excluded and is let in when kColunasEquipe names it; a
        // column missing from that list is shown but not saved.
        for (const auto& f : ds.Fields()) {
            f->InKey = f->FieldName == Cod;
            f->InUpdate = false;
            for (const char* c : kColunasEquipe)
                if (f->FieldName == QLatin1String(c)) f->InUpdate = true;
        }
    };
    // The causes are tested in order. A code already taken raises m_conflitoChave for the save to
    // act on. A broken link during a save is just noted, so that SalvaPendencias can explain it
    // afterwards. The rest goes to the common handler, as does a link error on deleting a unit,
    // when m_gravando is false.
    cdsUPS->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("UPS"), Cod)) m_conflitoChave = true;
        else if (e.isForeignKeyViolation() && m_gravando) m_erroVinculo = true;
        else ErroReconciliacao(ds, e, k, d);
    };
    // A link error on a team is read as a team still in use elsewhere. It is noted here, and the
    // message waits until SalvaPendencias has the result.
    cdsEquipes->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (e.isForeignKeyViolation()) m_equipeEmUso = true;
        else ErroReconciliacao(ds, e, k, d);
    };
    // Silenced while the window itself inserts, posts or cancels a unit. A refresh at that moment
    // would reload the teams and lose their cached changes, or look up a code that is not set yet.
    cdsUPS->AfterScroll = [this](TClientDataSet&) {
        if (!m_mudandoRegistro) cdsUPSAfterScroll();
    };

    // The digit limits, shortcuts and leave checks depend on these calls: a widget newly tested in
    // eventFilter must be added here to have its events seen.
    for (QLineEdit* e : {dbedtCodigo, dbedtCodCNES, dbedtCodSIA, dbedtTPU, dbedtTPP, dbedtHAtend, dbedtHIA, dbedtGeraUnidade,
                         dbedtHFA, dbedtFunc, dbedtFone, dbedtFax, dbedtBco, dbedtNFan, dbedtCPFCNPJ, dbedtLograd, dbedtBairro,
                         dbedtReferencia, dbedtMunicipio, dbedtLocal, edtINE, edtCodArea})
        e->installEventFilter(this);
    cbBucal->installEventFilter(this);
    dbgEquipes->installEventFilter(this);
    connect(dbgEquipes, &QTableView::doubleClicked, this, [this] { dbgEquipesDblClick(); });
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmCadUPS::spbtnPesqCodClick);
    connect(spbtnPesqTPU, &QToolButton::clicked, this, &TfrmCadUPS::spbtnPesqTPUClick);
    connect(spbtnPesqTPP, &QToolButton::clicked, this, &TfrmCadUPS::spbtnPesqTPPClick);
    connect(spbtnPesqHAtend, &QToolButton::clicked, this, &TfrmCadUPS::spbtnPesqHAtendClick);
    connect(spbtnPesqFunc, &QToolButton::clicked, this, &TfrmCadUPS::spbtnPesqFuncClick);
    connect(spbtnPesqBairro, &QToolButton::clicked, this, &TfrmCadUPS::spbtnPesqBairroClick);
    connect(spbtnPesqLograd, &QToolButton::clicked, this, &TfrmCadUPS::spbtnPesqLogradClick);
    connect(spbtnPesqArea, &QToolButton::clicked, this, &TfrmCadUPS::spbtnPesqAreaClick);
    connect(spbtnCriaTPU, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("TIPO_UPS"), false); });
    connect(spbtnCriaTPP, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("TIPO_UPS"), false); });
    connect(spbtnCriaFunc, &QToolButton::clicked, this, [this] { abreCadastro(QStringLiteral("frmServidor")); });
    connect(spbtnCriaBairro, &QToolButton::clicked, this, [this] { abreCadastro(QStringLiteral("frmBairro")); });
    connect(spbtnCriaLograd, &QToolButton::clicked, this, [this] { abreCadastro(QStringLiteral("frmLogradouro")); });
    connect(spbtnCriaArea, &QToolButton::clicked, this, [this] { abreCadastro(QStringLiteral("frm_area")); });
    connect(btnMais, &QPushButton::clicked, this, &TfrmCadUPS::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmCadUPS::btnMenosClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmCadUPS::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmCadUPS::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmCadUPS::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmCadUPS::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCadUPS::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadUPS::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadUPS::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCadUPS::btnFecharClick);
}

// Opens a register window by its name. LetraMaiuscula is passed on from the connection module, or
// 0 when there is none.
void TfrmCadUPS::abreCadastro(const QString& nome)
{
    TFuncaoConfig::AbreForm(nome, dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 2);
}

// Returning true swallows the event, which is what the refused keys and the handled shortcuts do.
// Focus events go on to the base class after their handlers, so the edits still see them.
bool TfrmCadUPS::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool digitos = watched == dbedtCodigo || watched == dbedtCodCNES || watched == dbedtCodSIA || watched == dbedtTPU
            || watched == dbedtTPP || watched == dbedtHAtend || watched == dbedtGeraUnidade || watched == dbedtFunc
            || watched == dbedtFone || watched == dbedtFax || watched == dbedtBco || watched == dbedtCPFCNPJ
            || watched == edtINE || watched == edtCodArea || watched == dbedtLograd || watched == dbedtBairro;
        if (digitos) {
            // A key is refused when its text is printable and not a digit. Enter, Tab, Backspace
            // and Ctrl combinations carry no text or a control character, so moving, erasing and
            // pasting go on working.
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
        }
        if (watched == dbedtHIA || watched == dbedtHFA) {
            // The colon is let through as well, because it belongs to a time such as 07:30.
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && t.at(0) != QLatin1Char(':')) return true;
        }
        // Delete is the way back to no modality, since the list has no empty item to pick.
        if (watched == cbBucal && k->key() == Qt::Key_Delete) {
            cbBucal->setCurrentIndex(-1);
            return true;
        }
        // Enter on the grid loads the team as a double click does, and is kept from the table
        // itself.
        if (watched == dbgEquipes && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            dbgEquipesDblClick();
            return true;
        }
        // F2 opens the search that belongs to the focused field; on a field without one the key
        // goes to the base class.
        if (k->key() == Qt::Key_F2) {
            if (watched == dbedtCodigo) spbtnPesqCodClick();
            else if (watched == dbedtTPU) spbtnPesqTPUClick();
            else if (watched == dbedtTPP) spbtnPesqTPPClick();
            else if (watched == dbedtHAtend) spbtnPesqHAtendClick();
            else if (watched == dbedtFunc) spbtnPesqFuncClick();
            else if (watched == dbedtGeraUnidade) PesquisaGeraUnidade();
            else if (watched == dbedtBairro) spbtnPesqBairroClick();
            else if (watched == dbedtLograd) spbtnPesqLogradClick();
            else if (watched == edtCodArea) spbtnPesqAreaClick();
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
        // F3 opens the register behind the focused field. The shift edit has none, its texts being
        // fixed in kTurnos, so there the key is swallowed with no action.
        if (k->key() == Qt::Key_F3) {
            if (watched == dbedtTPU || watched == dbedtTPP) spbtnCriaTPU->click();
            else if (watched == dbedtFunc) spbtnCriaFunc->click();
            else if (watched == dbedtBairro) spbtnCriaBairro->click();
            else if (watched == dbedtLograd) spbtnCriaLograd->click();
            else if (watched == edtCodArea) spbtnCriaArea->click();
            else if (watched != dbedtHAtend) return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
    } else if (tipo == QEvent::FocusIn) {
        if (watched == dbedtCodigo) dbedtCodigoEnter();
        else if (watched == dbedtNFan) dbedtNFanEnter();
        else if (watched == dbedtCPFCNPJ) dbedtCPFCNPJEnter();
    } else if (tipo == QEvent::FocusOut) {
        // These codes are put into the record before the field's own leave handler runs, so the
        // check and the name shown work from the value the record holds. Pointers to members let
        // one static table serve every window of this class.
        static const std::pair<QLineEdit* TfrmCadUPS::*, const char*> codigos[] = {
            {&TfrmCadUPS::dbedtTPU, "TPU"},     {&TfrmCadUPS::dbedtTPP, "TPP"},   {&TfrmCadUPS::dbedtHAtend, "HATEND"},
            {&TfrmCadUPS::dbedtFunc, "FUNC"},   {&TfrmCadUPS::dbedtLograd, "LOGRAD"}, {&TfrmCadUPS::dbedtBairro, "BAIRRO"},
            {&TfrmCadUPS::dbedtGeraUnidade, "GERAUNIDADE"}};
        for (const auto& [edit, campo] : codigos)
            if (watched == this->*edit) tomaDaEdicao(this->*edit, QLatin1String(campo));
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtTPU) dbedtTPUExit();
        else if (watched == dbedtTPP) dbedtTPPExit();
        else if (watched == dbedtHAtend) dbedtHAtendExit();
        else if (watched == dbedtFunc) dbedtFuncExit();
        else if (watched == dbedtLograd) dbedtLogradExit();
        else if (watched == dbedtBairro) dbedtBairroExit();
        else if (watched == dbedtCodSIA) dbedtCodSIAExit();
        else if (watched == dbedtGeraUnidade) dbedtGeraUnidadeExit();
        else if (watched == dbedtCPFCNPJ) dbedtCPFCNPJExit();
        else if (watched == dbedtReferencia) ZeroEsquerdaExit(dbedtReferencia, 6);
        else if (watched == dbedtMunicipio) ZeroEsquerdaExit(dbedtMunicipio, 4);
        else if (watched == dbedtLocal) ZeroEsquerdaExit(dbedtLocal, 2);
        else if (watched == edtCodArea) edtCodAreaExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and moving

void TfrmCadUPS::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The types are opened before the units: the grid turns a team's type into a name from this
    // list, and the combo needs its items before a team can be loaded.
    cdsTipoEquipe->SetConnection(Conexao());
    cdsTipoEquipe->Close();
    cdsTipoEquipe->Open();
    cbTipoEquipe->clear();
    const int seq = cdsTipoEquipe->FieldByName(QStringLiteral("SEQ"))->Index();
    const int nome = cdsTipoEquipe->FieldByName(QStringLiteral("NOME"))->Index();
    // The item shows the name and carries SEQ as its data. SEQ is what the team stores, so
    // findData and currentData translate between the two.
    for (int i = 0; i < cdsTipoEquipe->RecordCount(); ++i)
        cbTipoEquipe->addItem(cdsTipoEquipe->RowValue(i, nome).toString(), cdsTipoEquipe->RowValue(i, seq));
    cbTipoEquipe->setCurrentIndex(-1);
    cdsUPS->Open();
    // The permission is looked up under the class name as Qt reports it, so renaming the class
    // changes the name that is asked for.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    // Without write permission the buttons are turned off and the fields locked, and the window
    // opens on the last unit instead of a new one. The explicit refresh fills the names and teams
    // whether or not Last raised the scroll event.
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        for (const auto& f : cdsUPS->Fields()) f->ReadOnly = true;
        cdsUPS->Last();
        cdsUPSAfterScroll();
    } else {
        NovaUnidade();
    }
}

void TfrmCadUPS::NovaUnidade()
{
    // A read-only window stays on its record; other handlers can therefore call this method
    // without testing the permission themselves.
    if (SomenteLeitura || !cdsUPS->Active()) return;
    // The scroll event is held back because the code is not set yet: the teams would be read for a
    // blank unit. The refresh is called below, once the defaults are in.
    m_mudandoRegistro = true;
    cdsUPS->Insert();
    m_mudandoRegistro = false;
    // This code is a proposal. If it turns out to be taken when the unit is saved, the save can
    // replace it and carry the new one to the teams.
    cdsUPS->SetValue(Cod, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Ups"), QStringLiteral("Cod")));
    cdsUPS->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    for (const char* c : {"COMPLEX_ATENCAO_BASICA", "COMPLEX_MEDIA", "COMPLEX_ALTA"}) cdsUPS->SetValue(QLatin1String(c), QStringLiteral("N"));
    cdsUPSAfterScroll();
    pgcPrincipal->setCurrentWidget(tbsUPS);
    dbedtCodCNES->setFocus(Qt::OtherFocusReason);
}

// Empty while the units are closed, which recarregaEquipes treats like a code that is not a
// number.
QString TfrmCadUPS::codigoUnidade() const
{
    return cdsUPS->Active() ? cdsUPS->FieldByName(Cod)->AsString().trimmed() : QString();
}

// Brings the window in line with the current unit. The leave handlers are reused to refresh the
// names beside the codes; the SIA, BPA unit and taxpayer number handlers are left out because they
// can show messages. Pending team changes are gone after this, so they must be saved or given up
// before the record moves.
void TfrmCadUPS::cdsUPSAfterScroll()
{
    dbedtTPUExit();
    dbedtTPPExit();
    dbedtFuncExit();
    dbedtBairroExit();
    dbedtLogradExit();
    dbedtHAtendExit();
    recarregaEquipes();
    LimpaCamposEquipe();
}

// The unit's teams, read again: cached changes are dropped.
void TfrmCadUPS::recarregaEquipes()
{
    // The connection is taken on first use. Without one the teams stay as they are.
    if (!cdsEquipes->Connection()) cdsEquipes->SetConnection(Conexao());
    if (!cdsEquipes->Connection()) return;
    bool ok = false;
    const qint64 unidade = numero(codigoUnidade(), &ok);
    cdsEquipes->Close();
    // The left join keeps teams that have no area. An area reads as code, dash and description,
    // such as 12-CENTRO, and btnMaisClick builds the same form for rows changed in the cache.
    cdsEquipes->CommandText = QStringLiteral(
        "select E.*, (select P.OUT_STR from F_GET_POPULACAO_ASSISTIDA(E.COD) P) as POPULACAO_TXT, "
        "case when A.COD is null then null else A.COD || '-' || A.DESCRICAO end as AREA_TXT "
        "from EQUIPE E left join AREA A on A.COD = E.AREA where E.UNIDADE = ? order by E.DESCRICAO");
    // A blank or non-numeric unit code is replaced by -1, so the query still opens and gives the
    // dataset the columns that btnMaisClick looks up.
    cdsEquipes->SetParams({ok ? unidade : qint64(-1)});
    cdsEquipes->Open();
}

// Returns the editor to adding a team: code 0 means that no cached team is loaded, so btnMaisClick
// will append. Clearing the filter brings back the row that was hidden while it was being edited.
void TfrmCadUPS::LimpaCamposEquipe()
{
    CodEquipeEditor = QStringLiteral("0");
    cbBucal->setCurrentIndex(-1);
    chkAtivoEquipe->setChecked(true);
    edtINE->clear();
    edtCodArea->clear();
    edtNomeArea->clear();
    cbTipoEquipe->setCurrentIndex(-1);
    edtDescricao->clear();
    for (int i = 0; i < cbPopulacao->count(); ++i) cbPopulacao->item(i)->setCheckState(Qt::Unchecked);
    if (m_filtroEquipes) m_filtroEquipes->setFilterRegularExpression(QString());
}

// Moves to the unit with this code. A blank, non-numeric or unknown code starts a new unit, unless
// one is already being entered, which is kept along with what was typed in it. In a read-only
// window the record simply stays.
void TfrmCadUPS::localiza(const QString& codigo)
{
    bool ok = false;
    const qint64 n = numero(codigo, &ok);
    if (ok && cdsUPS->Locate(Cod, n)) return;   // the move refills the names and the teams
    // The typed code is never taken: a new unit keeps the next free one.
    if (cdsUPS->State() != TDataSetState::dsInsert) NovaUnidade();
}

// Remembers the state and the code as they are on entry. dbedtCodigoExit hands both to
// SaidaCodigo, so this must run before the user types.
void TfrmCadUPS::dbedtCodigoEnter()
{
    if (!cdsUPS->Active()) return;
    EstadoAnterior = cdsUPS->State();
    CodigoAnterior = cdsUPS->FieldByName(Cod)->AsString();
}

void TfrmCadUPS::dbedtCodigoExit()
{
    if (!cdsUPS->Active() || SomenteLeitura) return;
    QString codigo;
    try {
        // The object lives to the end of the try block and so covers both calls below.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        // The code as the edit shows it, however it was filled (typed, or put
        // in by an accessibility client or an input method), as the other registers take it.
        RegistroBase::TomaCodigoDaEdicao(dbedtCodigo, cdsUPS, Cod);
        codigo = TFuncaoConfig::SaidaCodigo(cdsUPS, EstadoAnterior, Cod, CodigoAnterior);
    } catch (const EAbort&) {
        // An abort calls the leave off, so the search for the typed code must not run.
        return;
    }
    localiza(codigo);
}

void TfrmCadUPS::spbtnPesqCodClick()
{
    // The focus moves to the code first. The field left behind then runs its leave handler, so its
    // value is in the record before pending changes are looked at, and dbedtCodigoEnter notes the
    // state on entry.
    dbedtCodigo->setFocus(Qt::OtherFocusReason);
    try {
        // The search ends by moving to another record, so changes are saved or dropped before it
        // opens. A refused save stops it.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do UPS"), QStringLiteral("E"), 265);
    pesquisa.AdicionaColuna(QStringLiteral("CodCNES"), QStringLiteral("CNES"), QStringLiteral("E"), 60);
    pesquisa.ExecutaPesquisa(QStringLiteral("UPS"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                             QStringLiteral("Select Cod, Razao as Nome, CodCNES, NFan from Ups order by Razao"),
                             QStringLiteral("NFan"), QString());
    localiza(pesquisa.ChaveRetorno);
}

// ---------------------------------------------------------------- leaving fields

// A code the edit shows but the record does not hold yet (filled without
// typing) reaches the record as a typed one would, before its name is shown.
void TfrmCadUPS::tomaDaEdicao(QLineEdit* edit, const QString& campo)
{
    // Nothing is taken while the record may not change or while the window itself is moving it.
    if (SomenteLeitura || !cdsUPS->Active() || m_mudandoRegistro) return;
    const QString texto = edit->text().trimmed();
    // Equal texts end here, so a field the focus merely passed through does not put the unit into
    // edit state.
    if (texto == cdsUPS->FieldByName(campo)->AsString().trimmed()) return;
    RegistroBase::TomaCodigoDaEdicao(edit, cdsUPS, campo);
}

void TfrmCadUPS::dbedtTPUExit()
{
    // The lookup uses the edit's text, so it serves both for leaving the field and for a change of
    // record, when the binding has refilled the edit. An empty name makes SalvaPendencias refuse
    // the unit.
    edtNomeTPU->setText(TFuncaoConfig::NomeTabNome(QStringLiteral("TIPO_UPS"), dbedtTPU->text().trimmed(), QString()));
}

void TfrmCadUPS::dbedtTPPExit()
{
    edtNomeTPP->setText(TFuncaoConfig::NomeTabNome(QStringLiteral("TIPO_UPS"), dbedtTPP->text().trimmed(), QString()));
}

QString TfrmCadUPS::TextoTurno(const QString& codigo)
{
    // "1" to "6" give the texts of kTurnos, so "6" gives the round-the-clock one; "0", "7",
    // letters and blank give an empty string. The range must be tested before n - 1 is used as an
    // index.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 6 ? QString::fromUtf8(kTurnos[n - 1]) : QString();
}

void TfrmCadUPS::dbedtHAtendExit() { edtNomeHAtend->setText(TextoTurno(dbedtHAtend->text())); }

void TfrmCadUPS::dbedtFuncExit()
{
    // A person gets a name here when not marked inactive, null counting as active, and when
    // FUNCESP has a row for them. spbtnPesqFuncClick lists by the same two conditions; change them
    // together, or the search would offer people whose name then stays blank.
    bool ok = false;
    const qint64 n = numero(dbedtFunc->text(), &ok);
    edtNomeFunc->setText(ok ? primeiroValor(QStringLiteral("select first 1 F.NOME from FUNCIONARIOS F where F.COD = ? and "
                                                           "coalesce(F.ATIVO, 'S') <> 'N' and exists (select 1 from FUNCESP E "
                                                           "where E.CODFUNC = F.COD)"),
                                            {n})
                            : QString());
}

void TfrmCadUPS::dbedtLogradExit()
{
    bool ok = false;
    const qint64 n = numero(dbedtLograd->text(), &ok);
    edtNomeLograd->setText(ok ? primeiroValor(QStringLiteral("select NOME_RUAS from RUAS where CODI_RUAS = ?"), {n}) : QString());
}

void TfrmCadUPS::dbedtBairroExit()
{
    bool ok = false;
    const qint64 n = numero(dbedtBairro->text(), &ok);
    edtNomeBairro->setText(ok ? primeiroValor(QStringLiteral("select NOME_BAIRROS from BAIRROS where CODI_BAIRROS = ?"), {n})
                              : QString());
}

void TfrmCadUPS::dbedtCodSIAExit()
{
    const QString sia = dbedtCodSIA->text().trimmed();
    // Warns about codes of 1 to 6 characters, such as 12345. An empty code passes here and is
    // refused when the unit is saved.
    if (!sia.isEmpty() && sia.size() < 7)
        TFuncaoGeral::Mensagem(QStringLiteral("Codigo SIA deve ter no minimo 7 caracteres"), dbedtCodSIA);
}

bool TfrmCadUPS::dbedtGeraUnidadeExit()
{
    // Blank is allowed; otherwise the code must be the current unit's own or exist in UPS. The
    // comparison with the current unit is made on text, so unit 7 written as 007 falls through to
    // the database test, which looks for the number 7.
    const QString texto = dbedtGeraUnidade->text().trimmed();
    if (texto.isEmpty()) return true;
    bool ok = false;
    const qint64 n = numero(texto, &ok);
    // The unit itself is accepted even before it is saved.
    if (ok && (texto == codigoUnidade()
               || !primeiroValor(QStringLiteral("select COD from UPS where COD = ?"), {n}).isEmpty()))
        return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Codigo da unidade para geração do bpa inválido."), dbedtGeraUnidade);
    return false;
}

void TfrmCadUPS::dbedtNFanEnter()
{
    // Entering an empty trade name proposes the corporate name, to be kept or typed over. This
    // happens while the unit is being edited or inserted, so passing through the field does not
    // open an edit on a stored unit.
    if (!TFuncaoGeral::EmEdicao(cdsUPS) && cdsUPS->State() != TDataSetState::dsInsert) return;
    if (cdsUPS->FieldByName(QStringLiteral("NFAN"))->AsString().isEmpty()
        && !cdsUPS->FieldByName(QStringLiteral("RAZAO"))->AsString().isEmpty())
        cdsUPS->SetValue(QStringLiteral("NFAN"), cdsUPS->FieldByName(QStringLiteral("RAZAO"))->AsString());
}

namespace {
// The 0 in the second part of the mask leaves the punctuation out of the value: 11122233344 shows
// as 111.222.333-44 and still reads as 11 digits.
const QString kMascaraCPF = QStringLiteral("999.999.999-99;0;_");
// The backslashes mark the slash and the last dash as literal characters: 11222333000144 shows as
// 11.222.333/0001-44.
const QString kMascaraCNPJ = QStringLiteral("99.999.999\\/9999\\-99;0;_");
} // namespace

// The number is typed and kept as bare digits. It is shown in the CPF mask
// when it has 11 digits, in the CNPJ mask when it has 14 or none, and as it
// is when it fits neither (so no character of it is hidden). Only the shown
// form changes: the field keeps what it holds.
void TfrmCadUPS::MascaraCPFCNPJ(const QString& numero)
{
    QString digitos = numero;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // With signals blocked, this change of look is not taken for typing and written back to the
    // field.
    const QSignalBlocker bloqueio(dbedtCPFCNPJ);
    // The count is made on digits alone, so a number stored with its punctuation gets its mask
    // too: 111.222.333-44 counts as 11.
    const qsizetype n = digitos.size();
    if (n == 11) DataBinding::setEditMask(dbedtCPFCNPJ, kMascaraCPF);
    else if (n == 14 || numero.isEmpty()) DataBinding::setEditMask(dbedtCPFCNPJ, kMascaraCNPJ);
    else {
        // Removing the mask also lifts the length limit that came with it, so the limit of 18 is
        // set again before the text goes in.
        dbedtCPFCNPJ->setInputMask(QString());
        dbedtCPFCNPJ->setMaxLength(18);
        dbedtCPFCNPJ->setText(numero);
        return;
    }
    dbedtCPFCNPJ->setText(digitos);
}

// The number is typed as bare digits: entering the field takes its mask off.
void TfrmCadUPS::dbedtCPFCNPJEnter()
{
    if (dbedtCPFCNPJ->inputMask().isEmpty()) return;
    // Read before the mask is taken off, since taking it off alters the edit's text.
    const QString digitos = DataBinding::maskedValue(dbedtCPFCNPJ);
    const QSignalBlocker bloqueio(dbedtCPFCNPJ);
    dbedtCPFCNPJ->setInputMask(QString());
    dbedtCPFCNPJ->setMaxLength(18);
    dbedtCPFCNPJ->setText(digitos);
}

void TfrmCadUPS::dbedtCPFCNPJExit()
{
    const QString texto = DataBinding::maskedValue(dbedtCPFCNPJ).trimmed();
    const int n = int(texto.size());
    if (n == 0) return;
    // The length decides which number this is; a length such as 13 is reported as invalid without
    // a further test. A failed test brings a message, and nothing here clears the text.
    if (n == 11 || n == 12) {
        // The mask goes back on here because the data link's handler leaves the edit alone while
        // it has the focus.
        if (n == 11) MascaraCPFCNPJ(texto);
        if (!TCheckCPF::IsValid(texto)) TFuncaoGeral::Mensagem(QStringLiteral("Numero do cpf invalido"));
    } else if (n == 14 || n == 18) {
        if (n == 14) MascaraCPFCNPJ(texto);
        if (!TCheckCGC::IsValid(texto)) TFuncaoGeral::Mensagem(QStringLiteral("CNPJ inválido"));
    } else {
        TFuncaoGeral::Mensagem(QStringLiteral("Valor invalido"));
    }
}

void TfrmCadUPS::ZeroEsquerdaExit(QLineEdit* edit, int digitos)
{
    // Pads a numeric code with zeros: 42 in a field of 6 becomes 000042. Blank, negative or
    // non-numeric text is left alone, and so is a number already in that form or longer than the
    // field.
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty() || !cdsUPS->Active()) return;
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    if (!ok || n < 0) return;   // not a whole number: left as typed
    const QString novo = QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
    if (novo == texto || novo.size() > digitos) return;
    // The padded code goes through the data link into the record, with an edit opened first.
    // Setting the widget's text alone would leave the field as it was.
    if (TFieldDataLink* link = DataBinding::linkOf(edit)) {
        if (!TFuncaoGeral::EmEdicao(cdsUPS)) cdsUPS->Edit();
        link->Write(novo);
    }
}

// ---------------------------------------------------------------- searches

namespace {
void colunasCodigoNome(TfrmPesq_Generica& p, const QString& tituloNome, int largura)
{
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), tituloNome, QStringLiteral("E"), largura);
}
// Shared by the searches for the unit type and the provider type, so both offer the same active
// TIPO_UPS entries.
const QString kSqlTipoUPS = QStringLiteral(
    "select N.COD as Cod, N.NOME as Nome from TAB_NOME N inner join TAB_TIPO T on T.COD = N.TAB_TIPO_COD "
    "where N.ATIVO = 'S' and upper(T.NOME) = 'TIPO_UPS' order by N.NOME");
} // namespace

void TfrmCadUPS::spbtnPesqTPUClick()
{
    TfrmPesq_Generica p;
    colunasCodigoNome(p, QStringLiteral("Descrição"), 270);
    const QString cod = p.Pesquisa(QStringLiteral("Tipo de UPS"), QStringLiteral("Cod"), QStringLiteral("Nome"), kSqlTipoUPS, false);
    TFuncaoConfig::PreencheCampoPesquisa(cdsUPS, dbedtTPU, dbedtTPP, cod);
    // Called by hand because filling the field from code does not count as leaving it; without
    // this the former name could stay beside the new code.
    dbedtTPUExit();
}

void TfrmCadUPS::spbtnPesqTPPClick()
{
    TfrmPesq_Generica p;
    colunasCodigoNome(p, QStringLiteral("Descrição"), 270);
    const QString cod = p.Pesquisa(QStringLiteral("Tipo de UPS"), QStringLiteral("Cod"), QStringLiteral("Nome"), kSqlTipoUPS, false);
    TFuncaoConfig::PreencheCampoPesquisa(cdsUPS, dbedtTPP, dbedtHAtend, cod);
    dbedtTPPExit();
}

void TfrmCadUPS::spbtnPesqHAtendClick()
{
    QStringList linhas;
    // Builds the list without a table of shifts. RDB$DATABASE is Firebird's system table with a
    // single row, so each select yields one shift and the union yields six; the cast gives them
    // one text type. QString::arg replaces the lowest number left, so the first call fills %1 with
    // the code and the second fills %2 with the text.
    for (int i = 0; i < 6; ++i)
        linhas << QStringLiteral("select %1 as Cod, cast('%2' as varchar(60)) as Nome from RDB$DATABASE")
                      .arg(i + 1)
                      .arg(QString::fromUtf8(kTurnos[i]));
    TfrmPesq_Generica p;
    colunasCodigoNome(p, QStringLiteral("Descrição"), 270);
    const QString cod = p.Pesquisa(QStringLiteral("Turno de Atendimento"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   linhas.join(QStringLiteral(" union all ")), false);
    TFuncaoConfig::PreencheCampoPesquisa(cdsUPS, dbedtHAtend, dbedtFunc, cod);
    dbedtHAtendExit();
}

void TfrmCadUPS::spbtnPesqFuncClick()
{
    TfrmPesq_Generica p;
    colunasCodigoNome(p, QStringLiteral("Nome do Responsável"), 270);
    // A person can have several rows in FUNCESP and would be listed once for each of them without
    // the distinct.
    const QString cod = p.Pesquisa(
        QStringLiteral("Responsável"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select distinct F.COD as Cod, F.NOME as Nome from FUNCIONARIOS F inner join FUNCESP E on E.CODFUNC = F.COD "
                       "where coalesce(F.ATIVO, 'S') <> 'N' order by 2"),
        false);
    TFuncaoConfig::PreencheCampoPesquisa(cdsUPS, dbedtFunc, nullptr, cod);
    dbedtFuncExit();
}

void TfrmCadUPS::PesquisaGeraUnidade()
{
    TfrmPesq_Generica p;
    colunasCodigoNome(p, QStringLiteral("Nome da UPS"), 270);
    const QString cod = p.Pesquisa(QStringLiteral("UPS"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   QStringLiteral("Select Cod, Razao as Nome from ups order by razao"), false);
    // No name is shown beside this field, so there is nothing to refresh after it is filled.
    TFuncaoConfig::PreencheCampoPesquisa(cdsUPS, dbedtGeraUnidade, dbedtAutorizacao, cod);
}

void TfrmCadUPS::spbtnPesqBairroClick()
{
    // This search is handed the edit itself and its result is not read here, which is why the fill
    // call below has no code argument.
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, dbedtBairro, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsUPS, dbedtBairro, dbedtLograd);
    dbedtBairroExit();
}

void TfrmCadUPS::spbtnPesqLogradClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqLograd"), false, dbedtLograd, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsUPS, dbedtLograd, nullptr);
    dbedtLogradExit();
}

void TfrmCadUPS::spbtnPesqAreaClick()
{
    TfrmPesq_Generica p;
    colunasCodigoNome(p, QStringLiteral("Nome da Área"), 230);
    const QString cod = p.Pesquisa(QStringLiteral("Area"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   QStringLiteral("Select Cod, Descricao as Nome from area order by Descricao"), false);
    // The area edit is not bound to a dataset, so the code is put in as text. An empty answer
    // keeps the area that was there.
    if (!cod.isEmpty()) edtCodArea->setText(cod);
    edtCodAreaExit();
    cbTipoEquipe->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- teams

void TfrmCadUPS::edtCodAreaExit()
{
    bool ok = false;
    const qint64 n = numero(edtCodArea->text(), &ok);
    // A typed code whose name stays empty is what btnMaisClick refuses as an invalid area.
    edtNomeArea->setText(ok ? primeiroValor(QStringLiteral("select DESCRICAO from AREA where COD = ?"), {n}) : QString());
}

QString TfrmCadUPS::TextoPopulacao(const QStringList& flags)
{
    QStringList nomes;
    // Takes the flags in kPopulacao order and keeps the names marked S: S, N, S gives
    // "Quilombolas, Geral". A shorter list is allowed, and entries past the seventh are ignored.
    for (int i = 0; i < 7 && i < flags.size(); ++i)
        if (flags[i] == QLatin1String("S")) nomes << QString::fromUtf8(kPopulacao[i][1]);
    return nomes.join(QStringLiteral(", "));
}

void TfrmCadUPS::marcaUnidadeAlterada()
{
    if (!cdsUPS->Active() || SomenteLeitura) return;
    // The teams live in another dataset, so a change to them alone would leave the unit looking
    // untouched. Opening an edit and stamping DTALT makes the unit pending, and saving it takes
    // the teams along.
    if (!TFuncaoGeral::EmEdicao(cdsUPS) && cdsUPS->State() != TDataSetState::dsInsert) cdsUPS->Edit();
    cdsUPS->SetValue(QStringLiteral("DTALT"), QDateTime::currentDateTime());
}

void TfrmCadUPS::dbgEquipesDblClick()
{
    if (!cdsEquipes->Active() || cdsEquipes->IsEmpty()) return;
    const QModelIndex atual = dbgEquipes->currentIndex();
    if (!atual.isValid()) return;
    // One team at a time: loading a second one would overwrite values typed for the first and not
    // yet put back in the list.
    if (CodEquipeEditor != QLatin1String("0")) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Já há um registro em edição"));
        return;
    }
    // The row becomes a plain number before the dataset moves, because a reset of the model makes
    // the index stale. Rows count from 0 and RecNo from 1, so source row 2 is record 3.
    const int linha = m_filtroEquipes->mapToSource(atual).row();
    cdsEquipes->SetRecNo(linha + 1);
    const QString codigo = cdsEquipes->FieldByName(Cod)->AsString();
    LimpaCamposEquipe();
    const QVariant bucal = cdsEquipes->Value(QStringLiteral("BUCAL"));
    cbBucal->setCurrentIndex(bucal.isNull() ? -1 : bucal.toInt());
    chkAtivoEquipe->setChecked(cdsEquipes->FieldByName(QStringLiteral("ATIVO"))->AsString() == QLatin1String("S"));
    bool ok = false;
    const qint64 ine = cdsEquipes->FieldByName(QStringLiteral("COD_INE"))->AsString().trimmed().toLongLong(&ok);
    // The stored INE is padded to ten digits and is edited without the zeros: 0000123456 appears
    // as 123456. A missing one appears as 0, which btnMaisClick refuses.
    edtINE->setText(QString::number(ok ? ine : 0));
    edtCodArea->setText(cdsEquipes->FieldByName(QStringLiteral("AREA"))->AsString());
    edtCodAreaExit();
    // findData gives -1 for a type that is not in the list. The combo then stays empty, and the
    // user must choose a type before the team can be put back.
    cbTipoEquipe->setCurrentIndex(cbTipoEquipe->findData(cdsEquipes->Value(QStringLiteral("COD_TIPO_EQUIPE"))));
    edtDescricao->setText(cdsEquipes->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    for (int i = 0; i < 7; ++i)
        cbPopulacao->item(i)->setCheckState(
            cdsEquipes->FieldByName(QLatin1String(kPopulacao[i][0]))->AsString() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
    // Set after LimpaCamposEquipe, which resets it to 0.
    CodEquipeEditor = codigo;
    // Hides the loaded team by its code. For 42 the pattern is ^(?!42$).*, which drops 42 but
    // keeps 420 and 142, as the dollar sign ties the test to the whole code.
    m_filtroEquipes->setFilterRegularExpression(QRegularExpression(QStringLiteral("^(?!") + QRegularExpression::escape(codigo)
                                                                    + QStringLiteral("$).*")));
}

void TfrmCadUPS::btnMaisClick()
{
    const auto recusa = [this](const QString& texto, QWidget* foco) {
        pgcPrincipal->setCurrentWidget(tbsEquipes);
        TFuncaoGeral::Mensagem(texto, foco);
    };
    const QString descricao = edtDescricao->text();
    if (descricao.trimmed().isEmpty()) return recusa(QStringLiteral("Informe a descrição da equipe"), edtDescricao);
    if (cbTipoEquipe->currentIndex() < 0) return recusa(QStringLiteral("Informe o tipo da equipe"), cbTipoEquipe);
    // Text that is not a number converts to 0, so one test covers a blank, an invalid and a zero
    // INE, and negative ones too.
    const qint64 ine = edtINE->text().trimmed().toLongLong();
    if (ine <= 0) return recusa(QStringLiteral("Informe o INE da equipe"), edtINE);
    // Looked up again so that the test below judges the code now in the edit and not an earlier
    // one. The area may be blank, but a code without a name is refused.
    edtCodAreaExit();
    if (!edtCodArea->text().trimmed().isEmpty() && edtNomeArea->text().isEmpty())
        return recusa(QStringLiteral("Área Invalida"), edtCodArea);
    if (!cdsEquipes->Active()) recarregaEquipes();
    // Compared and stored in the ten-digit form, so a typed 123456 meets a stored 0000123456.
    const QString ine10 = QStringLiteral("%1").arg(ine, 10, 10, QLatin1Char('0'));
    const int fCod = cdsEquipes->FieldByName(Cod)->Index();
    const int fIne = cdsEquipes->FieldByName(QStringLiteral("COD_INE"))->Index();
    const int fDesc = cdsEquipes->FieldByName(QStringLiteral("DESCRICAO"))->Index();
    for (int i = 0; i < cdsEquipes->RecordCount(); ++i) {
        // The team being edited is still in the list and would otherwise count as its own
        // duplicate.
        if (CodEquipeEditor != QLatin1String("0") && cdsEquipes->RowValue(i, fCod).toString() == CodEquipeEditor) continue;
        if (cdsEquipes->RowValue(i, fIne).toString() == ine10 || cdsEquipes->RowValue(i, fDesc).toString() == descricao)
            return recusa(QStringLiteral("Equipe já cadastrada"), edtINE);
    }
    const int linhaAtual = cdsEquipes->RecNo();
    // The loaded team is found again by its code, since the current record may have moved in the
    // meantime. Code 0 goes to the other branch, where a new team gets its key from the EQUIPE
    // generator before anything is saved.
    if (CodEquipeEditor != QLatin1String("0") && cdsEquipes->Locate(Cod, CodEquipeEditor.toLongLong())) {
        cdsEquipes->Edit();
    } else {
        cdsEquipes->Append();
        cdsEquipes->SetValue(Cod, TFuncaoGeral::ValorGenerator(QStringLiteral("EQUIPE"), true));
    }
    cdsEquipes->SetValue(QStringLiteral("DESCRICAO"), descricao.trimmed());
    bool temArea = false;
    const qint64 area = numero(edtCodArea->text(), &temArea);
    cdsEquipes->SetValue(QStringLiteral("AREA"), temArea ? QVariant(area) : QVariant());
    // The shown texts come from the query, which is not run again after a change in the cache.
    // They are therefore rebuilt here in the query's form, or the grid would go on showing the
    // former area and population.
    cdsEquipes->SetValue(QStringLiteral("AREA_TXT"),
                         temArea ? QVariant(QString::number(area) + QLatin1Char('-') + edtNomeArea->text()) : QVariant());
    QStringList flags;
    for (int i = 0; i < 7; ++i) {
        flags << (cbPopulacao->item(i)->checkState() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N"));
        cdsEquipes->SetValue(QLatin1String(kPopulacao[i][0]), flags.last());
    }
    cdsEquipes->SetValue(QStringLiteral("POPULACAO_TXT"), TextoPopulacao(flags));
    cdsEquipes->SetValue(QStringLiteral("COD_TIPO_EQUIPE"), cbTipoEquipe->currentData());
    cdsEquipes->SetValue(QStringLiteral("COD_INE"), ine10);
    cdsEquipes->SetValue(QStringLiteral("BUCAL"), cbBucal->currentIndex() < 0 ? QVariant() : QVariant(cbBucal->currentIndex()));
    cdsEquipes->SetValue(QStringLiteral("ATIVO"), chkAtivoEquipe->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // The unit itself may still be unsaved. If its code changes during the save,
    // trocaUnidadeDasEquipes corrects this value.
    cdsEquipes->SetValue(QStringLiteral("UNIDADE"), codigoUnidade().toLongLong());
    // Post puts the team in the cache; the database gets it when the unit is saved.
    cdsEquipes->Post();
    marcaUnidadeAlterada();
    LimpaCamposEquipe();
    // Returns to the record that was current before an append moved on to the new one. The range
    // test covers a list that was empty, where there is no earlier record to go back to.
    if (linhaAtual >= 1 && linhaAtual <= cdsEquipes->RecordCount()) cdsEquipes->SetRecNo(linhaAtual);
}

void TfrmCadUPS::btnMenosClick()
{
    if (!cdsEquipes->Active() || cdsEquipes->IsEmpty()) return;
    const QModelIndex atual = dbgEquipes->currentIndex();
    // Delete acts on the dataset's current record, so the dataset is first moved to the row chosen
    // in the grid.
    if (atual.isValid()) cdsEquipes->SetRecNo(m_filtroEquipes->mapToSource(atual).row() + 1);
    const QString ine = cdsEquipes->FieldByName(QStringLiteral("COD_INE"))->AsString();
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"),
                         QStringLiteral("Deseja realmente excluir o registro %1?").arg(ine), mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // The team leaves the cache now and the database with the unit's save. If other rows still
    // refer to it, that save fails and nothing of it is kept.
    cdsEquipes->Delete();
    marcaUnidadeAlterada();
}

// ---------------------------------------------------------------- save, cancel, delete

bool TfrmCadUPS::trocaUnidadeDasEquipes(const QVariant& anterior, const QVariant& nova)
{
    // Needed when the unit is saved under a code other than the one its teams were given: with 57
    // taken and 58 assigned, the cached teams of unit 57 move to 58. Without this they would
    // belong to the unit that already holds 57.
    if (!cdsEquipes->Active()) return true;
    const int campo = cdsEquipes->FieldByName(QStringLiteral("UNIDADE"))->Index();
    for (int i = 0; i < cdsEquipes->RecordCount(); ++i) {
        if (cdsEquipes->RowValue(i, campo).toLongLong() != anterior.toLongLong()) continue;
        cdsEquipes->SetRecNo(i + 1);
        cdsEquipes->Edit();
        cdsEquipes->SetValue(QStringLiteral("UNIDADE"), nova);
        cdsEquipes->Post();
    }
    return true;
}

bool TfrmCadUPS::SalvaPendencias(bool Pergunta)
{
    const bool equipesPendentes = cdsEquipes->Active() && cdsEquipes->ChangeCount() > 0;
    // Team changes can be pending while the unit is at rest. The unit is put into edit state
    // because the test below is given cdsUPS and would otherwise have no sign of them.
    if (equipesPendentes && cdsUPS->State() == TDataSetState::dsBrowse && !SomenteLeitura) cdsUPS->Edit();
    if (TFuncaoConfig::SemAlteracaoPendente(cdsUPS, QStringLiteral("RAZAO"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Answering no is a valid way out: the changes are dropped, a new unit is started, and the
        // result true lets the caller go on.
        btnCancelarClick();
        return true;
    }
    // The two names decide whether the codes are valid, so they are looked up again instead of
    // relying on what the screen still shows.
    dbedtTPUExit();
    dbedtTPPExit();
    const auto recusa = [this](const QString& texto, QWidget* foco) {
        pgcPrincipal->setCurrentWidget(tbsUPS);
        TFuncaoGeral::Mensagem(texto, foco);
        return false;
    };
    if (edtNomeTPU->text().isEmpty()) return recusa(QStringLiteral("Tipo de Unidade invalida"), dbedtTPU);
    if (cdsUPS->FieldByName(QStringLiteral("CODSIA"))->AsString().trimmed().isEmpty())
        return recusa(QStringLiteral("Código do SIA inválido"), dbedtCodSIA);
    if (edtNomeTPP->text().isEmpty()) return recusa(QStringLiteral("Tipo de prestador invalido"), dbedtTPP);
    // The name is tested for new units; a stored unit would find its own row and be refused.
    if (cdsUPS->State() == TDataSetState::dsInsert
        && !primeiroValor(QStringLiteral("select first 1 COD from UPS where NFAN = ?"),
                          {cdsUPS->FieldByName(QStringLiteral("NFAN"))->AsString()})
                .isEmpty())
        return recusa(QStringLiteral("Uma unidade com o mesmo nome já esta cadastrada"), dbedtNFan);

    // A scroll event raised by Post would reload the teams and drop the very changes about to be
    // saved.
    m_mudandoRegistro = true;
    cdsUPS->Post();
    m_mudandoRegistro = false;
    // The unit and its team changes go in one transaction: a team still in
    // use leaves the unit unsaved too, with every change still on screen.
    m_equipeEmUso = false;
    // The reconcile handlers set these flags, so what an earlier try left must be cleared;
    // otherwise an old cause could be reported for a new failure.
    m_erroVinculo = false;
    m_gravando = true;
    // Resets the flag on every way out, exceptions included. Left true, it would make a link error
    // on a later delete be noted in m_erroVinculo instead of reaching the common handler.
    const auto fim = qScopeGuard([this] { m_gravando = false; });
    // The call receives the conflict flag, the step that applies the changes, a source for a fresh
    // code and the step that carries that code over to the teams. Together they let a unit whose
    // code was taken be saved under another one.
    const bool gravou = AplicaComChaveLivre(
        cdsUPS, Cod, m_conflitoChave,
        [this] {
            if (!cdsEquipes->Active()) return cdsUPS->ApplyUpdates(0);
            // The unit is listed ahead of its teams because their UNIDADE refers to it.
            return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsUPS, cdsEquipes});
        },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Ups"), QStringLiteral("Cod"))); },
        [this](const QVariant& a, const QVariant& n) { return trocaUnidadeDasEquipes(a, n); });
    if (gravou) return true;
    // Shown after the apply has ended, so no message box holds the transaction open. Errors of
    // other kinds have already gone to ErroReconciliacao.
    if (m_equipeEmUso)
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"),
                         QStringLiteral("Uma equipe que deseja excluir está em uso.\r\nDesative-a em vez de exclui-la"));
    else if (m_erroVinculo)
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"),
                         QStringLiteral("Não foi possivel efetuar a operação por um erro de vinculo"));
    return false;
}

void TfrmCadUPS::btnGravarClick()
{
    bool gravou = false;
    try {
        // No question is asked, since pressing the button is the answer. The result is also true
        // when nothing was pending, so the window moves on to a new unit then as well.
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    if (gravou && !SomenteLeitura) {
        // A saved new unit joins the list in code order on the next opening;
        // the record moves on to a new unit now.
        NovaUnidade();
    }
}

void TfrmCadUPS::btnCancelarClick()
{
    // Cancel drops the edit in progress and CancelUpdates the changes already posted to the cache,
    // hence this order. The scroll event waits, as NovaUnidade refreshes the window at the end.
    m_mudandoRegistro = true;
    cdsUPS->Cancel();
    cdsUPS->CancelUpdates();
    m_mudandoRegistro = false;
    if (cdsEquipes->Active()) {
        cdsEquipes->Cancel();
        cdsEquipes->CancelUpdates();
    }
    NovaUnidade();
}

void TfrmCadUPS::btnExcluirClick()
{
    if (SomenteLeitura || !cdsUPS->Active() || cdsUPS->IsEmpty()) return;
    // A unit not saved yet has no row to delete; Cancelar is the way to drop it.
    if (cdsUPS->State() == TDataSetState::dsInsert) return;
    const qint64 codigo = cdsUPS->FieldByName(Cod)->AsLargeInt();
    // The first table with a row for this unit ends the attempt with its own message, before the
    // user is asked to confirm anything.
    for (const auto& g : kGuardas) {
        bool achou = false;
        try {
            achou = dmConexao
                && !dmConexao->SQLConexao
                        .select(QStringLiteral("select first 1 1 from %1 where %2 = ?").arg(QLatin1String(g.tabela), QLatin1String(g.campo)),
                                {codigo})
                        .isEmpty();
        } catch (const DbError& e) {
            // Other database errors are passed on, so a test that could not be made does not count
            // as a table without rows.
            if (e.sqlCode() != -204) throw;   // table unknown: nothing of this unit there
        }
        if (achou) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(g.mensagem));
            return;
        }
    }
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // An open edit is dropped first, so its half-made changes do not travel with the deletion.
    if (TFuncaoGeral::EmEdicao(cdsUPS)) cdsUPS->Cancel();
    cdsUPS->Delete();
    // Anything but 0 means the deletion was not accepted. CancelUpdates then puts the unit back in
    // the list, and the refresh fills the names and teams of the record that is current after
    // that.
    if (cdsUPS->ApplyUpdates(0) != 0) {
        cdsUPS->CancelUpdates();
        cdsUPSAfterScroll();
        return;
    }
    cdsUPSAfterScroll();
}

// The four buttons differ just in the letter passed on. A move raises AfterScroll, which refills
// the names and teams of the unit reached, so nothing needs refreshing here.
void TfrmCadUPS::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsUPS, QStringLiteral("F"), true); }
void TfrmCadUPS::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsUPS, QStringLiteral("P"), true); }
void TfrmCadUPS::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsUPS, QStringLiteral("N"), true); }
void TfrmCadUPS::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsUPS, QStringLiteral("L"), true); }
void TfrmCadUPS::btnFecharClick() { fechaJanela(); }

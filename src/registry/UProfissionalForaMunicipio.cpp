/*
 * Entry form for prescribers from outside the municipality: it shows, searches, adds, changes and
 * deletes rows of PROFISSIONAL_FORA_MUNICIPIO. The boxes are bound to the fields of
 * cdsProfissional, and the form is nearly always either on a stored row or on a fresh inserted one
 * made by NovoProfissionalFora. Leaving the code box, directly or after a search, goes through
 * edtCodigoExit, which settles pending changes before it moves to another row. SalvaPendencias
 * holds the checks and the write for that path and for the save button. The dataset holds changes
 * in memory until ApplyUpdates, so giving up an entry takes both Cancel and CancelUpdates.
 */
#include "UProfissionalForaMunicipio.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmProfissionalForaMunicipio);

// Builds the widgets, then binds them, then connects the events. The dataset gets its statement
// and key here but no connection: FormShow sets that and opens it, so nothing here may read a row.
TfrmProfissionalForaMunicipio::TfrmProfissionalForaMunicipio(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmProfissionalForaMunicipio"));
    setWindowTitle(QStringLiteral("Profissional de Fora do Município "));
    cdsProfissional = new TClientDataSet(this, QStringLiteral("cdsProfissional"));
    // Ordered by the key, so first, prior, next and last walk the prescribers by code.
    cdsProfissional->CommandText = QStringLiteral(
        "select ID_PROFISSIONAL_FORA_MUNICIPIO, NOME, CPF, CRM, COD_UEFE_CRM, COD_ESPECIALIDADE, COD_CBO "
        "from PROFISSIONAL_FORA_MUNICIPIO order by ID_PROFISSIONAL_FORA_MUNICIPIO");
    cdsProfissional->UpdateTableName = QStringLiteral("PROFISSIONAL_FORA_MUNICIPIO");
    // The same generator is read directly by NovoProfissionalFora, SalvaPendencias and
    // ProximoIdLivre; a change of its name has to reach all of them.
    cdsProfissional->SetKeyGenerator(QStringLiteral("ID_PROFISSIONAL_FORA_MUNICIPIO"), QStringLiteral("GEN_PROF_FORA_MUNICIPIO_ID"));

    // A width or length of 0 leaves Qt's own limit in place, as for the name box, which may grow
    // with the window.
    const auto edit = [this](QWidget* pai, const char* nome, int largura, int tamanho) {
        auto* e = componente<QLineEdit>(pai, nome);
        if (largura) e->setMaximumWidth(largura);
        if (tamanho) e->setMaxLength(tamanho);
        return e;
    };
    edtCodigo = edit(this, "edtCodigo", 90, 0);
    dbedtNome = edit(this, "dbedtNome", 0, 100);
    dbedtCPF = edit(this, "dbedtCPF", 120, 11);
    gbCRM = new QGroupBox(QStringLiteral("CRM"), this);
    gbCRM->setObjectName(QStringLiteral("gbCRM"));
    dbedtCRM = edit(gbCRM, "dbedtCRM", 120, 10);
    cbUF = componente<QComboBox>(gbCRM, "cbUF");
    cbUF->setToolTip(QStringLiteral("UF onde o CRM foi emitido"));
    dbedtEspecialidade = edit(this, "dbedtEspecialidade", 70, 0);
    edtNomeEspecialidade = Territorio::campoNome(this, "edtNomeEspecialidade", QStringLiteral("Nome da Especialidade"));
    dbedtCBO = edit(this, "dbedtCBO", 70, 6);
    edtNomeCBO = Territorio::campoNome(this, "edtNomeCBO", QStringLiteral("Descrição do CBO"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int l = 0;
    // Adds one grid row: the label in column 0, the box and its companions side by side in column
    // 1. The shared counter l moves on with each call, so the order of the calls is the order on
    // screen.
    const auto linha = [&](const QString& titulo, QWidget* e, std::initializer_list<QWidget*> resto) {
        g->addWidget(rotulo(titulo, e, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        for (QWidget* w : resto) h->addWidget(w);
        g->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Código:"), edtCodigo, {btnFirst, btnPrior, btnNext, btnLast});
    linha(QStringLiteral("Nome:"), dbedtNome, {});
    linha(QStringLiteral("CPF:"), dbedtCPF, {});
    auto* gc = new QHBoxLayout(gbCRM);
    gc->addWidget(rotulo(QStringLiteral("Numero CRM:"), dbedtCRM, gbCRM));
    gc->addWidget(dbedtCRM);
    gc->addWidget(rotulo(QStringLiteral("UF:"), cbUF, gbCRM));
    gc->addWidget(cbUF, 1);
    // The CRM group takes a whole row across both columns and advances l itself, since it does not
    // go through linha.
    g->addWidget(gbCRM, l++, 0, 1, 2);
    linha(QStringLiteral("Especialidade:"), dbedtEspecialidade, {edtNomeEspecialidade});
    linha(QStringLiteral("CBO:"), dbedtCBO, {edtNomeCBO});
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));

    DataBinding::bindEdit(dbedtNome, cdsProfissional, QStringLiteral("NOME"));
    DataBinding::bindEdit(dbedtCPF, cdsProfissional, QStringLiteral("CPF"));
    // Typed in its mask, kept as the 11 digits.
    DataBinding::setEditMask(dbedtCPF, QStringLiteral("999.999.999-99;0;_"));
    DataBinding::bindEdit(dbedtCRM, cdsProfissional, QStringLiteral("CRM"));
    // The combo works with the state's code, which FormShow stores as item data; the text shown is
    // only for the user.
    DataBinding::bindComboBox(cbUF, cdsProfissional, QStringLiteral("COD_UEFE_CRM"));
    DataBinding::bindEdit(dbedtEspecialidade, cdsProfissional, QStringLiteral("COD_ESPECIALIDADE"));
    DataBinding::bindEdit(dbedtCBO, cdsProfissional, QStringLiteral("COD_CBO"));
    cdsProfissional->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("ID_PROFISSIONAL_FORA_MUNICIPIO")});
    };
    // Sorts the errors of ApplyUpdates in two. An ID already taken sets m_conflitoChave, which
    // SalvaPendencias hands to AplicaComChaveLivre together with ProximoIdLivre as the source of
    // another ID; other errors set m_erroApply.
    cdsProfissional->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("PROFISSIONAL_FORA_MUNICIPIO"), QStringLiteral("ID_PROFISSIONAL_FORA_MUNICIPIO")))
            m_conflitoChave = true;
        else
            m_erroApply = true;
    };
    // Keeps the unbound boxes (code, specialty name, CBO description) in step with the current
    // row, whichever way it changed.
    connect(cdsProfissional, &TClientDataSet::recordChanged, this, &TfrmProfissionalForaMunicipio::MostraProfissional);
    // Only these boxes need the filter: they restrict typing, open a search with F2 or look
    // something up when left. A new box with such behaviour must be added here as well as in
    // eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodigo, dbedtCPF, dbedtCRM, dbedtEspecialidade, dbedtCBO})
        w->installEventFilter(this);
    connect(btnFirst, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProfissional, QStringLiteral("F"), true); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProfissional, QStringLiteral("P"), true); });
    connect(btnNext, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProfissional, QStringLiteral("N"), true); });
    connect(btnLast, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProfissional, QStringLiteral("L"), true); });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmProfissionalForaMunicipio::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmProfissionalForaMunicipio::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmProfissionalForaMunicipio::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmProfissionalForaMunicipio::btnFecharClick);
}

// Runs ahead of the watched box's own handling. Returning true consumes the key; the focus branch
// returns through the base class, so the box still receives its FocusOut.
bool TfrmProfissionalForaMunicipio::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool digitos = watched == edtCodigo || watched == dbedtCPF || watched == dbedtCRM || watched == dbedtEspecialidade;
        // Only printable characters are tested, so arrows (empty text) and Backspace (a control
        // character) still reach the box. The CBO box is not in the list and takes other
        // characters too.
        if (digitos && !t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        if (k->key() == Qt::Key_F2) {
            if (watched == edtCodigo) { PesquisaProfissional(); return true; }
            if (watched == dbedtEspecialidade) { PesquisaEspecialidade(); return true; }
            if (watched == dbedtCBO) { PesquisaCBO(); return true; }
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == edtCodigo) edtCodigoExit();
        else if (watched == dbedtEspecialidade) dbedtEspecialidadeExit();
        else if (watched == dbedtCBO) dbedtCBOExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// The connection must be set before NovoProfissionalFora opens the dataset, and the states are
// loaded before it so that the bound combo has its entries when the first row appears.
void TfrmProfissionalForaMunicipio::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cdsProfissional->SetConnection(&dmConexao->SQLConexao);
    cbUF->clear();
    // The blank first entry has no code, which lets the user leave the state out; SalvaPendencias
    // requires that when there is no CRM number.
    cbUF->addItem(QString(), QVariant());
    // Columns by position: r[0] is the code kept as item data, r[1] and r[2] make the visible
    // text, abbreviation first, in the order of the abbreviations.
    for (const auto& r : dmConexao->SQLConexao.select(QStringLiteral("select CODI_UEFE, SIGL_UEFE, NOME_UEFE from UEFE order by SIGL_UEFE")))
        cbUF->addItem(r[1].toString() + QStringLiteral(" - ") + r[2].toString(), r[0]);
    NovoProfissionalFora();
}

// Starts an empty entry. Closing and opening again rereads the table, so rows saved meanwhile,
// here or by others, are present for the navigation and for Locate. Whatever was pending must be
// settled by the caller beforehand.
void TfrmProfissionalForaMunicipio::NovoProfissionalFora()
{
    cdsProfissional->Close();
    cdsProfissional->Open();
    cdsProfissional->Append();
    // Only the expected code: the key is drawn when the prescriber is saved.
    const qint64 atual = dmConexao->SQLConexao
                             .selectValue(QStringLiteral("select gen_id(GEN_PROF_FORA_MUNICIPIO_ID, 0) from RDB$DATABASE"))
                             .toLongLong();
    // A step of 0 reads the generator without advancing it: standing at 41, the box shows 42.
    // Another save in between can take 42, and this entry then gets a later number.
    edtCodigo->setText(QString::number(atual + 1));
    edtNomeEspecialidade->clear();
    edtNomeCBO->clear();
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

// Handler of recordChanged, also called directly after a Locate. It may run while the dataset is
// closed, hence the first test.
void TfrmProfissionalForaMunicipio::MostraProfissional()
{
    if (!cdsProfissional->Active()) return;
    const TField* id = cdsProfissional->FieldByName(QStringLiteral("ID_PROFISSIONAL_FORA_MUNICIPIO"));
    // An inserted row has no ID yet; the box then keeps its text instead of being blanked.
    if (!id->IsNull()) edtCodigo->setText(id->AsString());
    dbedtEspecialidadeExit();
    dbedtCBOExit();
}

// Shows the name for the code now in the box. It serves the focus change, the row change and the
// search alike, and writes nothing to the dataset.
void TfrmProfissionalForaMunicipio::dbedtEspecialidadeExit()
{
    edtNomeEspecialidade->setText(
        Territorio::NomePorCodigo(QStringLiteral("select NOME from ATIVIDADESP where COD = ?"), dbedtEspecialidade->text()));
}

void TfrmProfissionalForaMunicipio::dbedtCBOExit()
{
    const QString cbo = dbedtCBO->text().trimmed();
    // An empty code clears the description without a query. An unknown one also ends up empty,
    // because the invalid value converts to an empty string; the refusal comes only when saving.
    edtNomeCBO->setText(cbo.isEmpty() ? QString()
                                      : dmConexao->SQLConexao.selectValue(QStringLiteral("select DESCRICAO from CBO where CODIGO = ?"), {cbo}).toString());
}

// Goes to the prescriber whose code was typed, or starts a new entry when there is none.
void TfrmProfissionalForaMunicipio::edtCodigoExit()
{
    const QString digitado = edtCodigo->text().trimmed();
    const QString atual = cdsProfissional->Active() ? cdsProfissional->FieldByName(QStringLiteral("ID_PROFISSIONAL_FORA_MUNICIPIO"))->AsString() : QString();
    // Tabbing through the box of a stored row must not reload it or ask about saving. On an
    // inserted row atual is empty, so the method goes on.
    if (!atual.isEmpty() && digitado == atual) return;
    // False means that the save was refused: the form stays on the current row so the entry can be
    // corrected. When the user declines to save, the changes are dropped and the move continues.
    if (!SalvaPendencias(true)) return;
    bool ok = false;
    const qint64 c = digitado.toLongLong(&ok);
    // With nothing pending the dataset may still stand on the blank inserted row, which is dropped
    // before the search.
    if (cdsProfissional->State() != TDataSetState::dsBrowse) cdsProfissional->Cancel();
    // Empty or non-numeric text leaves ok false and leads to a new entry, as does a number not
    // found. The number is compared, not the text, so "007" finds ID 7.
    if (ok && cdsProfissional->Locate(QStringLiteral("ID_PROFISSIONAL_FORA_MUNICIPIO"), c))
        MostraProfissional();
    else
        NovoProfissionalFora();
}

// Search by F2 in the code box. The column names given here must match the aliases of the
// statement.
void TfrmProfissionalForaMunicipio::PesquisaProfissional()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("id"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("nome"), QStringLiteral("Nome"), QString(), 300);
    p->AdicionaColuna(QStringLiteral("crm"), QStringLiteral("CRM"), QStringLiteral("D"), 120);
    // The left join keeps prescribers without a state. CRM 1234 issued in SP shows as "1234-SP";
    // without the coalesce a missing state would turn the whole text to null, as SQL concatenation
    // does.
    const QString c = p->Pesquisa(
        QStringLiteral("Profissionais"), QStringLiteral("id"), QStringLiteral("nome"),
        QStringLiteral("select P.ID_PROFISSIONAL_FORA_MUNICIPIO as id, P.NOME as nome, "
                       "case when P.CRM is null then null else P.CRM || '-' || coalesce(U.SIGL_UEFE, '') end as crm "
                       "from PROFISSIONAL_FORA_MUNICIPIO P left join UEFE U on U.CODI_UEFE = P.COD_UEFE_CRM order by P.NOME"),
        false);
    if (c.isEmpty()) return;
    edtCodigo->setText(c);
    // Takes the same path as a typed code, so pending changes are settled before the row changes.
    edtCodigoExit();
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

void TfrmProfissionalForaMunicipio::PesquisaEspecialidade()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Atividade"), QString(), 300);
    const QString c = p->Pesquisa(QStringLiteral("Atividade Profissional"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select Cod, Nome from ATIVIDADESP order by Nome"), false);
    if (c.isEmpty()) return;
    // The code goes into the field, not into the box, so the dataset counts it as a change. The
    // name lookup that follows reads the bound box.
    cdsProfissional->SetValue(QStringLiteral("COD_ESPECIALIDADE"), c.toInt());
    dbedtEspecialidadeExit();
    dbedtCBO->setFocus(Qt::OtherFocusReason);
}

void TfrmProfissionalForaMunicipio::PesquisaCBO()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição do CBO"), QString(), 270);
    p->AdicionaColuna(QStringLiteral("Medico"), QStringLiteral("Médico"), QStringLiteral("C"), 40);
    // Offers only the occupations whose Ativo is null, blank or 'S', and marks those with Medico =
    // 1 by an 'S'. The check in SalvaPendencias asks only whether the code exists, so a prescriber
    // stored with an inactive one can still be changed.
    const QString c = p->Pesquisa(QStringLiteral("CBO"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
                                  QStringLiteral("select Codigo, Descricao, case when Medico = 1 then 'S' else ' ' end as Medico "
                                                 "from CBO where coalesce(Ativo, '') = '' or Ativo = 'S' order by Descricao"),
                                  false);
    if (c.isEmpty()) return;
    cdsProfissional->SetValue(QStringLiteral("COD_CBO"), c);
    dbedtCBOExit();
}

// True means that nothing is left pending: there was nothing to save, the user dropped it, or it
// was written. False means that a check or the database refused it and a message was shown.
// Pergunta asks first whether to save; the save button passes false.
bool TfrmProfissionalForaMunicipio::SalvaPendencias(bool Pergunta)
{
    if (!cdsProfissional->Active()) return true;
    if (TFuncaoConfig::SemAlteracaoPendente(cdsProfissional, QStringLiteral("NOME"), metaObject()->className(), false))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Cancel undoes the row being edited, CancelUpdates the changes already posted but not yet
        // applied. After both, callers may move to another row.
        cdsProfissional->Cancel();
        cdsProfissional->CancelUpdates();
        return true;
    }
    const auto campo = [this](const char* nome) { return cdsProfissional->FieldByName(QLatin1String(nome)); };
    // Returns false so that a failed check can show its message, name the box concerned and leave
    // the method in one statement.
    const auto recusa = [](const QString& texto, QWidget* foco) {
        TFuncaoGeral::Mensagem(texto, foco);
        return false;
    };
    if (campo("NOME")->AsString().trimmed().isEmpty()) return recusa(QStringLiteral("Nome Invalido"), dbedtNome);
    // The CPF is optional; only one that was filled in is checked.
    const QString cpf = campo("CPF")->AsString().trimmed();
    if (!cpf.isEmpty() && !TCheckCPF::IsValid(cpf)) return recusa(QStringLiteral("CPF é invalido"), dbedtCPF);
    const QString crm = campo("CRM")->AsString().trimmed();
    // Number and state go together: both or neither. A state alone is refused at the number, a
    // number alone at the state.
    const bool temUF = !campo("COD_UEFE_CRM")->IsNull();
    if (crm.isEmpty() && temUF) return recusa(QStringLiteral("Codigo CRM Invalido"), dbedtCRM);
    if (!crm.isEmpty() && !temUF) return recusa(QStringLiteral("Estado Que o CRM Foi Emitido Deve Ser Informado"), cbUF);
    auto& c = dmConexao->SQLConexao;
    // selectValue gives an invalid variant when no row matches, which is how a code is found to be
    // unknown. An empty specialty is accepted.
    if (!campo("COD_ESPECIALIDADE")->IsNull()
        && !c.selectValue(QStringLiteral("select 1 from ATIVIDADESP where COD = ?"), {campo("COD_ESPECIALIDADE")->Value()}).isValid())
        return recusa(QStringLiteral("Codigo da Especialidade Invalido"), dbedtEspecialidade);
    const QString cbo = campo("COD_CBO")->AsString().trimmed();
    if (!cbo.isEmpty() && !c.selectValue(QStringLiteral("select 1 from CBO where CODIGO = ?"), {cbo}).isValid())
        return recusa(QStringLiteral("Codigo do CBO Invalido"), dbedtCBO);
    // Excludes the row itself from the duplicate search. A new row uses -1 because a comparison
    // with null is never true in SQL and the search would then find no duplicate at all.
    const QVariant id = campo("ID_PROFISSIONAL_FORA_MUNICIPIO")->IsNull() ? QVariant(qint64(-1))
                                                                          : campo("ID_PROFISSIONAL_FORA_MUNICIPIO")->Value();
    // The same CPF, or the same CRM in the same state, on another prescriber.
    QStringList iguais;
    // The values follow the order of the question marks: the ID first, then those of each
    // condition as it is added. With both documents the condition reads "CPF = ? or (CRM = ? and
    // COD_UEFE_CRM = ?)" and the list is ID, CPF, CRM, state.
    QVariantList valores{id};
    if (!cpf.isEmpty()) {
        iguais << QStringLiteral("CPF = ?");
        valores << cpf;
    }
    if (!crm.isEmpty()) {
        iguais << QStringLiteral("(CRM = ? and COD_UEFE_CRM = ?)");
        valores << crm << campo("COD_UEFE_CRM")->Value();
    }
    // Without CPF and CRM there is nothing to compare, and the statement would end in an empty
    // "and ()", which is not valid SQL.
    if (!iguais.isEmpty()
        && c.selectValue(QStringLiteral("select first 1 1 from PROFISSIONAL_FORA_MUNICIPIO where ID_PROFISSIONAL_FORA_MUNICIPIO <> ? "
                                        "and (")
                             + iguais.join(QStringLiteral(" or ")) + QLatin1Char(')'),
                         valores)
               .isValid())
        return recusa(QStringLiteral("CRM ou CPF ja cadastrado"), dbedtCPF);
    // A new row draws its ID now, so that a taken one can give way to the next free ID.
    if (campo("ID_PROFISSIONAL_FORA_MUNICIPIO")->IsNull())
        campo("ID_PROFISSIONAL_FORA_MUNICIPIO")->SetValue(
            c.selectValue(QStringLiteral("select gen_id(GEN_PROF_FORA_MUNICIPIO_ID, 1) from RDB$DATABASE")).toLongLong());
    // Post only moves the row into the dataset's pending changes, now with its ID; the write to
    // the table happens in ApplyUpdates below.
    cdsProfissional->Post();
    m_erroApply = false;
    // The write is passed as a function so that it can be run again with another ID from
    // ProximoIdLivre when the reconcile handler reports the ID as taken.
    if (!AplicaComChaveLivre(cdsProfissional, QStringLiteral("ID_PROFISSIONAL_FORA_MUNICIPIO"), m_conflitoChave,
                             [this] { return cdsProfissional->ApplyUpdates(0); }, &TfrmProfissionalForaMunicipio::ProximoIdLivre)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar o profissional."));
        return false;
    }
    return true;
}

// The generator's next value, or past the highest stored ID when rows were
// stored without it (the generator then moves on past them).
qint64 TfrmProfissionalForaMunicipio::ProximoIdLivre()
{
    auto& c = dmConexao->SQLConexao;
    // This already advances the generator by one, even when the value turns out to be too low.
    const qint64 gerado = c.selectValue(QStringLiteral("select gen_id(GEN_PROF_FORA_MUNICIPIO_ID, 1) from RDB$DATABASE")).toLongLong();
    const qint64 livre = c.selectValue(QStringLiteral("select coalesce(max(ID_PROFISSIONAL_FORA_MUNICIPIO), 0) + 1 "
                                                      "from PROFISSIONAL_FORA_MUNICIPIO"))
                             .toLongLong();
    // With 42 drawn and 50 the highest stored ID, livre is 51, so the generator is moved by 9 and
    // returns 51. With 51 or more drawn, that value is used as it is.
    if (gerado >= livre) return gerado;
    return c.selectValue(QStringLiteral("select gen_id(GEN_PROF_FORA_MUNICIPIO_ID, cast(? as bigint)) from RDB$DATABASE"),
                         {livre - gerado})
        .toLongLong();
}

// After a successful save, or with nothing to save, the form is ready for the next prescriber. A
// refused save, or an EAbort raised on the way, leaves the entry on screen as it was.
void TfrmProfissionalForaMunicipio::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    if (gravou) NovoProfissionalFora();
}

// Drops the entry once confirmed and returns to an empty one, not to the stored row that was being
// changed.
void TfrmProfissionalForaMunicipio::btnCancelarClick()
{
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja cancelar a alteração do registro atual?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    cdsProfissional->Cancel();
    cdsProfissional->CancelUpdates();
    NovoProfissionalFora();
}

// Closes without saving: once confirmed, pending changes are discarded and SalvaPendencias is not
// consulted.
void TfrmProfissionalForaMunicipio::btnFecharClick()
{
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja cancelar a alteração do registro atual?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    cdsProfissional->Cancel();
    cdsProfissional->CancelUpdates();
    fechaJanela();
}

// Deletes the current prescriber once confirmed; declining leaves everything untouched.
void TfrmProfissionalForaMunicipio::btnExcluirClick()
{
    if (!cdsProfissional->Active()) return;
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // A row still being inserted was never stored, so leaving it is enough and the database is not
    // touched.
    if (cdsProfissional->State() == TDataSetState::dsInsert) {
        cdsProfissional->Cancel();
        NovoProfissionalFora();
        return;
    }
    // Unposted edits of the row are undone first, so that only the deletion remains to be applied.
    cdsProfissional->Cancel();
    if (cdsProfissional->IsEmpty()) return;
    cdsProfissional->Delete();
    m_erroApply = false;
    // Delete removed the row only in memory. When the database refuses, CancelUpdates brings it
    // back, so the dataset again agrees with the table and the form stays on it.
    if (cdsProfissional->ApplyUpdates(0) != 0) {
        // Named by a dispensing: the database keeps it.
        cdsProfissional->CancelUpdates();
        TFuncaoGeral::Mensagem(QStringLiteral("Medico não pode ser excluido, pois está vinculado a uma distribuição de medicamento."));
        return;
    }
    NovoProfissionalFora();
}

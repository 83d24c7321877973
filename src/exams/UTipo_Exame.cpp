/*
 * Edits exam types (TIPO_EXAME) together with the places that offer them and their prices
 * (TIPOXLOCAL), as a master and detail pair. cdsTipo holds the types, and cdsTipoxLocal holds the
 * price rows of the type shown, read again by AposMover as the user moves. Price rows are typed in
 * unbound edits, enter cdsTipoxLocal through btnMaisClick and stay in memory until Aplica writes
 * both datasets in one transaction. Cancelling or deleting therefore has to treat the two
 * together, which cancelaTudo and btnExcluirTipoClick do. The flags m_conflitoChave and
 * m_excluindo carry state between the dataset callbacks and the methods that write.
 */
#include "UTipo_Exame.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UExamesCad.h"
#include "UExamesPesquisa.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmTipo_Exame);

namespace {
const QString kTabela = QStringLiteral("TIPO_EXAME");
const QString kChave = QStringLiteral("COD");
// Accepts active procedures whose code starts with 02; for any other code the lookup finds no
// name.
const QString kSqlProced =
    QStringLiteral("select NOME from PROCEDNOVO where CODIGO = ? and CODIGO starting with '02' and ATIVO = 'S'");
} // namespace

TfrmTipo_Exame::TfrmTipo_Exame(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsTipo"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"))
{
    setObjectName(QStringLiteral("frmTipo_Exame"));
    setWindowTitle(QStringLiteral("Cadastro Tipo de Exames"));
    cdsTipo = cdsCadastro;
    // The left join keeps the types that have no procedure in the list, with PROCEDIMENTO null.
    cdsTipo->CommandText = QStringLiteral(
        "select t.COD, t.DESCRICAO, t.VALORNORMAL, t.GRUPO, t.PROCED_COD, t.ORIENTACOES, p.NOME as PROCEDIMENTO "
        "from TIPO_EXAME t left join PROCEDNOVO p on p.CODIGO = t.PROCED_COD order by t.COD");
    cdsTipo->UpdateTableName = kTabela;
    cdsTipo->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {kChave});
        // PROCEDIMENTO comes from the joined PROCEDNOVO and is no column of TIPO_EXAME, so it must
        // stay out of the statement that writes the record.
        ds.FieldByName(QStringLiteral("PROCEDIMENTO"))->InUpdate = false;
    };
    cdsTipo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // A key clash is not reported here: the flag lets AplicaComChaveLivre, called in Aplica,
        // see that the code was taken. Other errors go to the common handler.
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    cdsTipoxLocal = new TClientDataSet(this, QStringLiteral("cdsTipoxLocal"));
    // LOCAL_EXAME is joined strictly because a price row needs its place, while CONVENIOS is a
    // left join because CONVENIO may be null. The :TIPO parameter is filled by AposMover before
    // the query is opened.
    cdsTipoxLocal->CommandText = QStringLiteral(
        "select x.TIPO, x.LOCAL, l.NOME, x.VALOR, x.QUANTIDADE, x.OPCAO, x.CONVENIO, c.NOME as NOMECONV, x.USUARIO_COD "
        "from TIPOXLOCAL x join LOCAL_EXAME l on l.CODIGO = x.LOCAL left join CONVENIOS c on c.COD = x.CONVENIO "
        "where x.TIPO = :TIPO order by l.NOME");
    cdsTipoxLocal->UpdateTableName = QStringLiteral("TIPOXLOCAL");
    cdsTipoxLocal->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        // A price row is identified by the pair of type and place, which is why btnMaisClick
        // refuses a place that is already listed.
        Territorio::SoChave(ds, {QStringLiteral("TIPO"), QStringLiteral("LOCAL")});
        // NOME and NOMECONV belong to the joined tables. They are kept in the dataset for display
        // and left out of the write to TIPOXLOCAL.
        ds.FieldByName(QStringLiteral("NOME"))->InUpdate = false;
        ds.FieldByName(QStringLiteral("NOMECONV"))->InUpdate = false;
    };
    cdsTipoxLocal->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };
    if (dmConexao) cdsTipoxLocal->SetConnection(&dmConexao->SQLConexao);

    dbedtCodigo->setToolTip(QStringLiteral("Código do Tipo de Exame"));
    ExamesCad::SoDigitos(dbedtCodigo);
    lblNome->setText(QStringLiteral("Descrição:"));
    dbedtNome->setMaxLength(100);

    dbedtProced = componente<QLineEdit>(this, "dbedtProced");
    dbedtProced->setMaximumWidth(110);
    ExamesCad::SoDigitos(dbedtProced, 10);
    edtNomeProced = Territorio::campoNome(this, "edtNomeProced", QStringLiteral("Nome do procedimento"));
    spbtnPesqProced = botao<QToolButton>(this, "spbtnPesqProced", QStringLiteral("..."));
    dbedtGrupo = componente<QLineEdit>(this, "dbedtGrupo");
    dbedtGrupo->setMaximumWidth(80);
    ExamesCad::SoDigitos(dbedtGrupo);
    edtNomeGrupo = Territorio::campoNome(this, "edtNomeGrupo", QStringLiteral("Nome do grupo"));
    spbtnPesqGrupo = botao<QToolButton>(this, "spbtnPesqGrupo", QStringLiteral("..."));
    spbtnCriaGrupo = botao<QToolButton>(this, "spbtnCriaGrupo", QStringLiteral("+"));
    dbmemValorNormal = componente<QPlainTextEdit>(this, "dbmemValorNormal");
    dbmemOrientacoes = componente<QPlainTextEdit>(this, "dbmemOrientacoes");
    for (QPlainTextEdit* m : {dbmemValorNormal, dbmemOrientacoes}) {
        // Tab moves on to the next control instead of typing a tab into the memo, which keeps the
        // tab order set below usable from the keyboard.
        m->setTabChangesFocus(true);
        m->setMaximumHeight(70);
    }
    // Without focus of their own, these buttons are skipped by Tab, and a click on one does not by
    // itself take the focus from the edit.
    for (QToolButton* b : {spbtnPesqProced, spbtnPesqGrupo, spbtnCriaGrupo}) b->setFocusPolicy(Qt::NoFocus);

    // Builds one grid line: the label in column 0, then the code edit and its companions side by
    // side in column 1. The buttons among the companions are named after the label text, since
    // their own captions are just "..." and "+".
    auto linhaCodigo = [this](int row, const QString& texto, QLineEdit* cod, std::initializer_list<QWidget*> resto) {
        for (QWidget* w : resto)
            if (auto* b = qobject_cast<QToolButton*>(w)) ExamesCampos::NomeiaBotao(b, texto);
        gradeCampos->addWidget(rotulo(texto, cod, this), row, 0);
        auto* l = new QHBoxLayout;
        l->addWidget(cod);
        for (QWidget* w : resto) l->addWidget(w);
        gradeCampos->addLayout(l, row, 1);
    };
    linhaCodigo(2, QStringLiteral("Procedimento:"), dbedtProced, {spbtnPesqProced, edtNomeProced});
    linhaCodigo(3, QStringLiteral("Grupo:"), dbedtGrupo, {spbtnPesqGrupo, spbtnCriaGrupo, edtNomeGrupo});
    gradeCampos->addWidget(rotulo(QStringLiteral("Valores de Referência:"), dbmemValorNormal, this), 4, 0);
    gradeCampos->addWidget(dbmemValorNormal, 4, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Orientações:"), dbmemOrientacoes, this), 5, 0);
    gradeCampos->addWidget(dbmemOrientacoes, 5, 1);

    auto* grpLocais = new QGroupBox(QStringLiteral("Locais"), this);
    edtLocal = componente<QLineEdit>(this, "edtLocal");
    edtLocal->setMaximumWidth(70);
    ExamesCad::SoDigitos(edtLocal);
    edtNomeLocal = Territorio::campoNome(this, "edtNomeLocal", QStringLiteral("Nome do local"));
    spbtnPesqLocal = botao<QToolButton>(this, "spbtnPesqLocal", QStringLiteral("..."));
    spbtnCriaLocal = botao<QToolButton>(this, "spbtnCriaLocal", QStringLiteral("+"));
    for (QToolButton* b : {spbtnPesqLocal, spbtnCriaLocal}) b->setFocusPolicy(Qt::NoFocus);
    edtValor = componente<QLineEdit>(this, "edtValor");
    edtValor->setMaximumWidth(90);
    ExamesCad::SoValor(edtValor);
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtQuant->setMaximumWidth(70);
    ExamesCad::SoDigitos(edtQuant);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    // Shows four of the dataset's columns; OPCAO, CONVENIO, NOMECONV and USUARIO_COD are carried
    // in the rows without appearing in the grid.
    grdLocais = Territorio::grade(this, "grdLocais", cdsTipoxLocal, m_modeloLocais,
                                  {QStringLiteral("LOCAL"), QStringLiteral("NOME"), QStringLiteral("VALOR"),
                                   QStringLiteral("QUANTIDADE")},
                                  {QStringLiteral("Local"), QStringLiteral("Nome"), QStringLiteral("Valor"),
                                   QStringLiteral("Quant")});
    grdLocais->setAccessibleName(QStringLiteral("Locais do exame"));
    edtNomeLocalGrade = Territorio::campoNome(this, "edtNomeLocalGrade", QStringLiteral("Nome do local da linha"));
    pnlConvenio = new QWidget(this);
    pnlConvenio->setObjectName(QStringLiteral("pnlConvenio"));
    edtConvenio = componente<QLineEdit>(pnlConvenio, "edtConvenio");
    ExamesCad::SoDigitos(edtConvenio);
    edtNomeConvenio = Territorio::campoNome(pnlConvenio, "edtNomeConvenio", QStringLiteral("Nome do convênio"));
    auto* lc = new QHBoxLayout(pnlConvenio);
    lc->addWidget(rotulo(QStringLiteral("Convênio:"), edtConvenio, pnlConvenio));
    lc->addWidget(edtConvenio);
    lc->addWidget(edtNomeConvenio);
    // Hidden at start, yet btnMaisClick still reads edtConvenio; while that edit is empty, new
    // rows get a null CONVENIO.
    pnlConvenio->hide();

    auto* gl = new QVBoxLayout(grpLocais);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(rotulo(QStringLiteral("Local:"), edtLocal, this, QStringLiteral("lblLocal")));
    l1->addWidget(edtLocal);
    l1->addWidget(spbtnPesqLocal);
    l1->addWidget(spbtnCriaLocal);
    l1->addWidget(edtNomeLocal);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(rotulo(QStringLiteral("Valor:"), edtValor, this, QStringLiteral("lblValor")));
    l2->addWidget(edtValor);
    l2->addWidget(rotulo(QStringLiteral("Quant.:"), edtQuant, this, QStringLiteral("lblQuant")));
    l2->addWidget(edtQuant);
    l2->addStretch();
    l2->addWidget(btnMais);
    l2->addWidget(btnMenos);
    gl->addLayout(l1);
    gl->addLayout(l2);
    gl->addWidget(pnlConvenio);
    gl->addWidget(grdLocais);
    gl->addWidget(edtNomeLocalGrade);
    // Goes in at position 1 of the form's main layout, with stretch 1 so that the group can take
    // spare height. The cast relies on that layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, grpLocais, 1);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));

    QWidget* ordem[] = {dbedtCodigo, dbedtNome, dbedtProced, dbedtGrupo, dbmemValorNormal, dbmemOrientacoes,
                        edtLocal,    edtValor,  edtQuant,    btnMais,    btnMenos,         grdLocais,
                        btnGravar};
    // Chains neighbours in pairs, starting at 1 because each step links an entry to the one before
    // it. A new control joins the keyboard path by being put in the array at its place.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    DataBinding::bindEdit(dbedtProced, cdsTipo, QStringLiteral("PROCED_COD"));
    DataBinding::bindEdit(dbedtGrupo, cdsTipo, QStringLiteral("GRUPO"));
    DataBinding::bindMemo(dbmemValorNormal, cdsTipo, QStringLiteral("VALORNORMAL"));
    DataBinding::bindMemo(dbmemOrientacoes, cdsTipo, QStringLiteral("ORIENTACOES"));
    // This edit follows the current grid row. The entry edits edtLocal, edtValor and edtQuant are
    // deliberately absent from the bindings: their text reaches the dataset through btnMaisClick.
    DataBinding::bindEdit(edtNomeLocalGrade, cdsTipoxLocal, QStringLiteral("NOME"));
    // These four edits need eventFilter for the name lookup on leaving them, and the first three
    // also for their F2 and F3 keys.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtProced, dbedtGrupo, edtLocal, edtConvenio}) w->installEventFilter(this);
    connect(spbtnPesqProced, &QToolButton::clicked, this, &TfrmTipo_Exame::spbtnPesqProcedClick);
    connect(spbtnPesqGrupo, &QToolButton::clicked, this, &TfrmTipo_Exame::spbtnPesqGrupoClick);
    connect(spbtnCriaGrupo, &QToolButton::clicked, this, &TfrmTipo_Exame::spbtnCriaGrupoClick);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &TfrmTipo_Exame::spbtnPesqLocalClick);
    connect(spbtnCriaLocal, &QToolButton::clicked, this, &TfrmTipo_Exame::spbtnCriaLocalClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmTipo_Exame::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmTipo_Exame::btnMenosClick);
    connect(grdLocais, &QTableView::doubleClicked, this, [this](const QModelIndex&) { grdLocaisDblClick(); });
    // Cancel and delete take the price rows with the type.
    disconnect(btnCancelar, nullptr, this, nullptr);
    // A null signal and a null method drop all connections from the button to this form, so this
    // must run before the connects below; otherwise the new handlers would be dropped too.
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmTipo_Exame::btnCancelarTipoClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmTipo_Exame::btnExcluirTipoClick);
}

// Handles the shortcut keys and the leaving of the code edits. A key that clicks a button is
// consumed; everything else, focus events included, still goes on to the base class.
bool TfrmTipo_Exame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            QToolButton* b = nullptr;
            // F2 searches and F3 creates. The procedure has no create button, so F3 there leaves b
            // null and the key passes on, while F3 in dbedtGrupo clicks spbtnCriaGrupo.
            if (watched == dbedtProced && k == Qt::Key_F2) b = spbtnPesqProced;
            else if (watched == dbedtGrupo) b = k == Qt::Key_F2 ? spbtnPesqGrupo : spbtnCriaGrupo;
            else if (watched == edtLocal) b = k == Qt::Key_F2 ? spbtnPesqLocal : spbtnCriaLocal;
            if (b) {
                b->click();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // Reached when SaidaReal accepts the focus loss. Each branch looks up the name for the
        // code just typed.
        if (watched == dbedtProced) dbedtProcedExit();
        else if (watched == dbedtGrupo) dbedtGrupoExit();
        else if (watched == edtLocal) edtLocalExit();
        else if (watched == edtConvenio) edtConvenioExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// Empties the price entry and also unlocks edtLocal, which grdLocaisDblClick disables. Without
// that, the next place could not be typed.
void TfrmTipo_Exame::limpaPreco()
{
    for (QLineEdit* e : {edtLocal, edtNomeLocal, edtValor, edtQuant}) e->clear();
    edtLocal->setEnabled(true);
}

// Starts a new type with the next code already filled in. That code is provisional: another
// workstation may save it first, and Aplica then replaces it.
void TfrmTipo_Exame::IniciaRegistro()
{
    if (!cdsTipo->Active()) return;
    limpaPreco();
    cdsTipo->Insert();
    cdsTipo->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    FocaControle(dbedtNome);
}

// Looks the names up from the text in the edits, not from the dataset, so the bound edits must
// already show the current record.
void TfrmTipo_Exame::mostraNomes()
{
    dbedtProcedExit();
    dbedtGrupoExit();
}

// The price rows shown are those of the type shown, read again on every move
// unless rows not written yet are still pending.
void TfrmTipo_Exame::AposMover()
{
    // While btnExcluirTipoClick deletes the type, a move to a neighbouring record must not reload
    // cdsTipoxLocal, whose deletions are still waiting to be written.
    if (m_excluindo) return;
    mostraNomes();
    if (cdsTipoxLocal->Active() && cdsTipoxLocal->ChangeCount() > 0) return;
    const QString cod = cdsTipo->Active() ? cdsTipo->FieldByName(kChave)->AsString() : QString();
    cdsTipoxLocal->Close();
    // Closing first makes Open run the query again with the new parameter. Code 12 loads the rows
    // of type 12; with no code, -1 is passed so that the query can still open.
    cdsTipoxLocal->SetParam(QStringLiteral("TIPO"), cod.isEmpty() ? -1 : cod.toLongLong());
    cdsTipoxLocal->Open();
}

// Gives up changes at both levels: Cancel drops the record being edited, CancelUpdates the changes
// posted but not yet written. The pending count then falls to zero, so a following AposMover is
// free to read the price rows again.
void TfrmTipo_Exame::cancelaTudo()
{
    cdsTipo->Cancel();
    cdsTipo->CancelUpdates();
    if (cdsTipoxLocal->Active()) {
        cdsTipoxLocal->Cancel();
        cdsTipoxLocal->CancelUpdates();
    }
}

void TfrmTipo_Exame::dbedtProcedExit()
{
    const QString cod = dbedtProced->text().trimmed();
    // The prefix test saves a query for codes that cannot match: text beginning 0203 is looked up,
    // while 0301 clears the name at once.
    edtNomeProced->setText(cod.startsWith(QLatin1String("02")) ? ExamesCad::Nome(kSqlProced, cod) : QString());
}

void TfrmTipo_Exame::dbedtGrupoExit()
{
    edtNomeGrupo->setText(ExamesCad::Nome(QStringLiteral("select NOME from GRUPOEXAMES where COD = ?"), dbedtGrupo->text()));
}

// The name found also serves as proof that the place exists: btnMaisClick refuses the row when
// edtNomeLocal stays empty.
void TfrmTipo_Exame::edtLocalExit()
{
    edtNomeLocal->setText(ExamesCad::Nome(QStringLiteral("select NOME from LOCAL_EXAME where CODIGO = ?"), edtLocal->text()));
}

void TfrmTipo_Exame::edtConvenioExit()
{
    edtNomeConvenio->setText(ExamesCad::Nome(QStringLiteral("select NOME from CONVENIOS where COD = ?"), edtConvenio->text()));
}

// Pending price rows count as pending: a type whose prices changed is saved
// (or given up) with them.
bool TfrmTipo_Exame::SalvaPendencias(bool Pergunta)
{
    // With no price change waiting, the base class decides alone on the type's own changes.
    if (SomenteLeitura || !cdsTipoxLocal->Active() || cdsTipoxLocal->ChangeCount() == 0)
        return TfrmCadEndereco::SalvaPendencias(Pergunta);
    // When Pergunta is false the question is skipped and the record is saved. Any answer but Yes
    // drops type and prices, reloads the rows and returns true, because nothing is pending any
    // more; false is kept for a failed check or write.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TituloPerguntaSalvar(), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        cancelaTudo();
        AposMover();
        return true;
    }
    if (!ValidaGravacao()) return false;
    // ValidaGravacao leaves the type in edit or insert state, and that record has to be settled
    // before Aplica sends the changes.
    cdsTipo->CheckBrowseMode();
    return Aplica();
}

// Does more than check: it puts the type in edit state and turns empty codes into nulls, so a
// caller must still settle the record afterwards.
bool TfrmTipo_Exame::ValidaGravacao()
{
    // SetValue below needs an editable record. An insert in progress is left as it is.
    if (cdsTipo->State() == TDataSetState::dsBrowse) cdsTipo->Edit();
    if (cdsTipo->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Descrição Vazio!"), dbedtNome);
        return false;
    }
    // An empty group is no group, never group 0.
    if (dbedtGrupo->text().trimmed().isEmpty() || cdsTipo->FieldByName(QStringLiteral("GRUPO"))->AsInteger() == 0)
        cdsTipo->SetValue(QStringLiteral("GRUPO"), QVariant());
    // A cleared procedure is stored as null, not as an empty text.
    if (dbedtProced->text().trimmed().isEmpty()) cdsTipo->SetValue(QStringLiteral("PROCED_COD"), QVariant());
    return true;
}

// The type and its price rows in one transaction; a code another workstation
// took meanwhile gives way to the next free one, and the prices follow it.
bool TfrmTipo_Exame::Aplica()
{
    try {
        // The type is listed before its prices so that a new type exists when its rows are
        // inserted. If code 15 turns out to be taken and 16 is the next one, the last callback
        // changes TIPO from 15 to 16 in the pending price rows before they are written again.
        return AplicaComChaveLivre(
            cdsTipo, kChave, m_conflitoChave, [this] { return TClientDataSet::ApplyUpdates({cdsTipo, cdsTipoxLocal}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); },
            [this](const QVariant&, const QVariant& nova) {
                return Territorio::TrocaChaveLista(cdsTipoxLocal, QStringLiteral("TIPO"), nova);
            });
    } catch (const DbError&) {
        // A database failure becomes a plain false. The pending changes are not cancelled here, so
        // what the user typed is still in the datasets.
        return false;
    }
}

QString TfrmTipo_Exame::MotivoBloqueio(const QString& codigo)
{
    // An empty result means that no exam booking uses the type; btnExcluirTipoClick goes on in
    // that case alone.
    return PrimeiraGuarda({{"AGENDA_EXAME", "TIPO", "Não é possível excluir! Possui Agendamento de Exame !"}},
                          codigo.toLongLong());
}

// Also runs as the last step of a successful deletion. AposMover comes last so that the price list
// is read for the new record, or for the type still shown when the form is read-only.
void TfrmTipo_Exame::btnCancelarTipoClick()
{
    cancelaTudo();
    limpaPreco();
    if (!SomenteLeitura) IniciaRegistro();
    AposMover();
}

// A type that may go takes its price rows with it, in one transaction.
void TfrmTipo_Exame::btnExcluirTipoClick()
{
    if (SomenteLeitura || !cdsTipo->Active() || cdsTipo->IsEmpty()) return;
    if (dbedtCodigo->text().trimmed().isEmpty()) return;
    if (cdsTipo->State() == TDataSetState::dsInsert) return;   // never saved: nothing to delete
    // Checked before asking for confirmation, so the user is not asked about a deletion that would
    // then be refused.
    const QString motivo = MotivoBloqueio(cdsTipo->FieldByName(kChave)->AsString());
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (TFuncaoGeral::CancelaExclusao()) return;
    // Unsaved changes go first, and AposMover then reads the stored price rows. The loop below
    // thus deletes what the database holds: a row added a moment ago but never saved is simply
    // dropped.
    cancelaTudo();
    AposMover();
    while (!cdsTipoxLocal->IsEmpty()) {
        cdsTipoxLocal->First();
        cdsTipoxLocal->Delete();
    }
    {
        // The flag returns to its former value at the end of this block. It must be down again
        // before the AposMover calls further on, which would otherwise return without reloading.
        const QScopedValueRollback guarda(m_excluindo, true);
        cdsTipo->Delete();
    }
    try {
        // The reverse order of Aplica: the price rows go before the type they point to. A result
        // other than zero means that something was refused, so both datasets are restored and the
        // rows read again.
        if (TClientDataSet::ApplyUpdates({cdsTipoxLocal, cdsTipo}) != 0) {
            cancelaTudo();
            AposMover();
            return;
        }
    } catch (const DbError&) {
        cancelaTudo();
        AposMover();
        return;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Excluído com Sucesso!"));
    btnCancelarTipoClick();
}

// Checks the typed place and value, then adds them as a pending row. Nothing is written to the
// database until the type is saved.
void TfrmTipo_Exame::btnMaisClick()
{
    edtLocal->setEnabled(true);
    if (SomenteLeitura || !cdsTipo->Active()) return;
    if (dbedtCodigo->text().trimmed().isEmpty()) return;
    // The name is looked up afresh because the test below depends on it, and the one on screen may
    // belong to an earlier code.
    edtLocalExit();
    if (edtNomeLocal->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Local Vazio!"), edtLocal);
        return;
    }
    if (edtValor->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Valor Vazio!"), edtValor);
        return;
    }
    bool ok = false;
    const double valor = ExamesCad::Valor(edtValor->text(), &ok);
    // Text that is not a valid number gets the same message as an empty value.
    if (!ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Valor Vazio!"), edtValor);
        return;
    }
    const qint64 local = edtLocal->text().trimmed().toLongLong();
    if (Territorio::ListaContem(cdsTipoxLocal, QStringLiteral("LOCAL"), local)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Local Ja Cadastrado!"), edtLocal);
        return;
    }
    // Puts the type itself in edit state, so that a change made to its prices alone also shows as
    // an unsaved change of the type.
    if (!TFuncaoGeral::EmEdicao(cdsTipo)) cdsTipo->Edit();
    cdsTipoxLocal->Append();
    // Takes the code the type has now. If that code is replaced while saving, Aplica corrects
    // these rows.
    cdsTipoxLocal->SetValue(QStringLiteral("TIPO"), cdsTipo->FieldByName(kChave)->Value());
    cdsTipoxLocal->SetValue(QStringLiteral("LOCAL"), local);
    // Filled in for the grid, as the joined name would be missing until the next read; it is not
    // sent to the table.
    cdsTipoxLocal->SetValue(QStringLiteral("NOME"), edtNomeLocal->text());
    cdsTipoxLocal->SetValue(QStringLiteral("OPCAO"), QStringLiteral("P"));
    // Rounds to whole cents: 12.347 becomes 1235 cents and is stored as 12.35.
    cdsTipoxLocal->SetValue(QStringLiteral("VALOR"), qRound64(valor * 100) / 100.0);
    const QString quant = edtQuant->text().trimmed();
    // An empty quantity is kept as null, distinct from a typed 0.
    cdsTipoxLocal->SetValue(QStringLiteral("QUANTIDADE"), quant.isEmpty() ? QVariant() : QVariant(quant.toInt()));
    const QString conv = edtConvenio->text().trimmed();
    cdsTipoxLocal->SetValue(QStringLiteral("CONVENIO"), conv.isEmpty() ? QVariant() : QVariant(conv.toLongLong()));
    cdsTipoxLocal->SetValue(QStringLiteral("NOMECONV"), edtNomeConvenio->text());
    cdsTipoxLocal->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario : QString());
    cdsTipoxLocal->Post();
    limpaPreco();
    FocaControle(edtLocal);
}

// Removes the current row after confirmation. The entry edits are not touched, so values brought
// there by a double click survive and can be added again with btnMaisClick.
void TfrmTipo_Exame::btnMenosClick()
{
    if (SomenteLeitura || !cdsTipoxLocal->Active() || cdsTipoxLocal->IsEmpty()) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    cdsTipoxLocal->Delete();
    // The deletion is pending like any other price change, so the type is marked as being edited
    // here too.
    if (!TFuncaoGeral::EmEdicao(cdsTipo)) cdsTipo->Edit();
}

// The row's values go back into the edits; the pair itself cannot be added
// again, so a price is changed by removing the row and adding it anew.
void TfrmTipo_Exame::grdLocaisDblClick()
{
    if (!cdsTipoxLocal->Active() || cdsTipoxLocal->IsEmpty()) return;
    edtLocal->setText(cdsTipoxLocal->FieldByName(QStringLiteral("LOCAL"))->AsString());
    // Setting the text from code causes no focus loss, so the name lookup has to be called by
    // hand.
    edtLocalExit();
    const TField* v = cdsTipoxLocal->FieldByName(QStringLiteral("VALOR"));
    // Shows the value with two decimals and a comma, so 12.5 appears as 12,50. A null value gives
    // an empty edit instead of 0,00.
    edtValor->setText(v->IsNull() ? QString() : QString::number(v->AsFloat(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    edtQuant->setText(cdsTipoxLocal->FieldByName(QStringLiteral("QUANTIDADE"))->AsString());
    // The place stays locked while its value and quantity are changed. btnMaisClick and limpaPreco
    // unlock it.
    edtLocal->setEnabled(false);
}

void TfrmTipo_Exame::spbtnPesqProcedClick()
{
    FocaControle(dbedtProced);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("CODIGO"), QStringLiteral("Código"), QStringLiteral("C"), 75);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Procedimento"), QStringLiteral("E"), 600);
    const QString codigo = p->Pesquisa(QStringLiteral("Procedimentos"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                                       QStringLiteral("select CODIGO, NOME from PROCEDNOVO where CODIGO starting with '02' "
                                                      "order by NOME"),
                                       false);
    // An empty code means that nothing was chosen. A read-only form may open the search, but its
    // result is not written.
    if (codigo.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsTipo)) cdsTipo->Edit();
    // Kept as text because the code begins with 0, which a number would lose. The field is set
    // before the lookup, since dbedtProcedExit reads the bound edit.
    cdsTipo->SetValue(QStringLiteral("PROCED_COD"), codigo);
    dbedtProcedExit();
    FocaControle(dbedtGrupo);
}

void TfrmTipo_Exame::spbtnPesqGrupoClick()
{
    FocaControle(dbedtGrupo);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Grupo de Exames"), QStringLiteral("E"), 300);
    const QString codigo = p->Pesquisa(QStringLiteral("Grupo de Exames"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                       QStringLiteral("select Cod, Nome from GRUPOEXAMES order by Nome"), false);
    if (codigo.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsTipo)) cdsTipo->Edit();
    // Unlike the procedure, the group code is stored as a number.
    cdsTipo->SetValue(QStringLiteral("GRUPO"), codigo.toLongLong());
    dbedtGrupoExit();
    FocaControle(dbmemValorNormal);
}

void TfrmTipo_Exame::spbtnCriaGrupoClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmGrupoExames"), 0, 0, 0); }

void TfrmTipo_Exame::spbtnPesqLocalClick()
{
    FocaControle(edtLocal);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Local"), QStringLiteral("E"), 300);
    const QString codigo = p->Pesquisa(QStringLiteral("Local"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                       QStringLiteral("select Codigo, Nome from LOCAL_EXAME order by Nome"), false);
    // No read-only test is needed here: the choice fills an unbound edit, and btnMaisClick refuses
    // to add a row in a read-only form.
    if (codigo.isEmpty()) return;
    edtLocal->setText(codigo);
    edtLocalExit();
    FocaControle(edtValor);
}

void TfrmTipo_Exame::spbtnCriaLocalClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmExame_Local"), 0, 0, 0); }

// Returns the chosen code, or an empty text when none is chosen, and leaves the move to that
// record to the caller. DESCRICAO is renamed to Nome in the query because the search refers to its
// columns by name.
QString TfrmTipo_Exame::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Exame"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("Tipo de Exame"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("select Cod, Descricao as Nome from TIPO_EXAME order by Descricao"), false);
}

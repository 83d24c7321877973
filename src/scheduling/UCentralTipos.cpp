/*
 * Maintains the specialities and exam types together with the price lines each has per agreement.
 * The base form's dataset holds the type and cdsConvenios the lines of the type shown;
 * CarregaConvenios brings the lines and the radio buttons into step whenever the record changes.
 * Edits of both stay in memory until SalvaPendencias calls Aplica, which writes them together, and
 * cancelling has to undo both. Deletion takes two steps: ConfirmaExclusao notes the code and sets
 * m_excluindo, and the next Aplica does the deleting.
 */
#include "UCentralTipos.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCentral.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralTipos);

namespace {
const QString kTabela = QStringLiteral("CENTRALTIPO");
const QString kChave = QStringLiteral("COD");

// With a comma present, points are thousands marks: "1.234,56" becomes 1234.56. Without one the
// point is the decimal mark, so "12.5" stays 12.5. Empty or unreadable text gives 0.
double decimal(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}
} // namespace

TfrmCentralTipos::TfrmCentralTipos(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsTipos"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmCentralTipos"));
    setWindowTitle(QStringLiteral("Central Marcação - Especialidades"));
    // A second name for the base form's dataset, not a new one: what the base does to cdsCadastro
    // happens to cdsTipos.
    cdsTipos = cdsCadastro;
    cdsTipos->CommandText = QStringLiteral("Select COD, NOME, TIPO, ORIENTA from CENTRALTIPO order by COD");
    cdsTipos->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // The flag lets Aplica tell a code already taken, which is worth another try with a new
        // code, from other refusals.
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        // any other refusal: the save answers "Contate o Suporte"
    };
    cdsConvenios = new TClientDataSet(this, QStringLiteral("cdsConvenios"));
    // The name comes from the joined agreement table and is there for display; the parameter is
    // the code of the type shown.
    cdsConvenios->CommandText = QStringLiteral(
        "select tc.CODCONVENIOS, tc.CODTIPO, c.NOME, tc.VALOR, tc.QUANT, tc.DATA from CENTRALTIPOXCONVENIOS tc "
        "inner join CENTRALCONVENIOS c on c.COD = tc.CODCONVENIOS where tc.CODTIPO = ? order by c.NOME");
    cdsConvenios->UpdateTableName = QStringLiteral("CENTRALTIPOXCONVENIOS");
    // The statement joins two tables but only CENTRALTIPOXCONVENIOS is written. A line is found by
    // agreement and type alone, so the other fields are taken out of the key, and NOME is kept out
    // of the update because that table does not supply it.
    cdsConvenios->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(QStringLiteral("CODCONVENIOS"))->InKey = true;
        ds.FieldByName(QStringLiteral("CODTIPO"))->InKey = true;
        ds.FieldByName(QStringLiteral("NOME"))->InUpdate = false;
    };
    cdsConvenios->OnReconcileError = [](TClientDataSet&, const DbError&, TUpdateKind, const TDeltaRecord&) {};

    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnFechar->setText(QStringLiteral("&Fechar"));
    dbedtNome->setMaxLength(50);
    lblNome->setText(QStringLiteral("Especialidade:"));
    // The code only shows the type; F2 searches.
    dbedtCodigo->setReadOnly(true);

    rgTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rbConsulta = new QRadioButton(QStringLiteral("Consulta"), rgTipo);
    rbConsulta->setObjectName(QStringLiteral("rbConsulta"));
    rbExame = new QRadioButton(QStringLiteral("Exame"), rgTipo);
    rbExame->setObjectName(QStringLiteral("rbExame"));
    auto* lt = new QHBoxLayout(rgTipo);
    lt->addWidget(rbConsulta);
    lt->addWidget(rbExame);
    auto* grpOrienta = new QGroupBox(QStringLiteral("Orientações"), this);
    dbmmOrienta = componente<QPlainTextEdit>(grpOrienta, "dbmmOrienta");
    dbmmOrienta->setTabChangesFocus(true);
    dbmmOrienta->setMaximumHeight(80);
    (new QVBoxLayout(grpOrienta))->addWidget(dbmmOrienta);

    grpConvenios = new QGroupBox(QStringLiteral("Convênios"), this);
    grpConvenios->setObjectName(QStringLiteral("grpConvenios"));
    edtCodConvenio = componente<QLineEdit>(grpConvenios, "edtCodConvenio");
    edtCodConvenio->setMaximumWidth(90);
    Central::SoDigitos(edtCodConvenio, 12);
    edtCodConvenio->installEventFilter(this);
    edtNomeConvenio = componente<QLineEdit>(grpConvenios, "edtNomeConvenio");
    edtNomeConvenio->setReadOnly(true);
    edtNomeConvenio->setFocusPolicy(Qt::NoFocus);
    spbtnPesqConvenio = botao<QToolButton>(grpConvenios, "spbtnPesqConvenio", QStringLiteral("..."));
    spbtnPesqConvenio->setAccessibleName(QStringLiteral("Pesquisar convênio"));
    spbtnCriaConvenio = botao<QToolButton>(grpConvenios, "spbtnCriaConvenio", QStringLiteral("+"));
    spbtnCriaConvenio->setAccessibleName(QStringLiteral("Incluir convênio"));
    // Without focus of their own, these buttons leave the cursor in the code field when clicked,
    // so a click does not set off that field's leave step.
    for (QToolButton* b : {spbtnPesqConvenio, spbtnCriaConvenio}) b->setFocusPolicy(Qt::NoFocus);
    edtQuant = componente<QLineEdit>(grpConvenios, "edtQuant");
    edtQuant->setMaximumWidth(90);
    Central::SoDigitos(edtQuant, 9);
    edtValor = componente<QLineEdit>(grpConvenios, "edtValor");
    edtValor->setMaximumWidth(110);
    Central::SoDecimal(edtValor);
    btnItemMais = botao<QPushButton>(grpConvenios, "btnItemMais", QStringLiteral("Item &+"));
    btnItemMenos = botao<QPushButton>(grpConvenios, "btnItemMenos", QStringLiteral("Item &-"));
    dbgConvenios = componente<QTableView>(grpConvenios, "dbgConvenios");
    dbgConvenios->setAccessibleName(QStringLiteral("Lista de convênios"));
    dbgConvenios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgConvenios->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgConvenios->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgConvenios->verticalHeader()->hide();
    // The grid is the model's parent and deletes it along with itself.
    m_modelo = new TDataSetModel(cdsConvenios, dbgConvenios);
    m_modelo->SetColumns({QStringLiteral("CODCONVENIOS"), QStringLiteral("NOME"), QStringLiteral("QUANT"), QStringLiteral("VALOR")},
                         {QStringLiteral("Código"), QStringLiteral("Convênio"), QStringLiteral("Quant"), QStringLiteral("Valor")});
    dbgConvenios->setModel(m_modelo);
    // Column 1 is the agreement's name, by the order given to SetColumns.
    dbgConvenios->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* gc = new QGridLayout(grpConvenios);
    auto* h1 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodConvenio, spbtnPesqConvenio, spbtnCriaConvenio, edtNomeConvenio}) h1->addWidget(w);
    gc->addWidget(rotulo(QStringLiteral("Convênio:"), edtCodConvenio, grpConvenios, QStringLiteral("lblConvenio")), 0, 0);
    gc->addLayout(h1, 0, 1);
    auto* h2 = new QHBoxLayout;
    h2->addWidget(rotulo(QStringLiteral("Quant.Mensal:"), edtQuant, grpConvenios, QStringLiteral("lblQuant")));
    h2->addWidget(edtQuant);
    h2->addWidget(rotulo(QStringLiteral("Valor:"), edtValor, grpConvenios, QStringLiteral("lblValor")));
    h2->addWidget(edtValor);
    h2->addStretch();
    h2->addWidget(btnItemMais);
    h2->addWidget(btnItemMenos);
    gc->addLayout(h2, 1, 0, 1, 2);
    gc->addWidget(dbgConvenios, 2, 0, 1, 2);

    gradeCampos->addWidget(rgTipo, 2, 1);
    gradeCampos->addWidget(grpOrienta, 3, 0, 1, 2);
    gradeCampos->addWidget(grpConvenios, 4, 0, 1, 2);
    Central::OrdemTab({dbedtCodigo, dbedtNome, rbConsulta, rbExame, dbmmOrienta, edtCodConvenio, edtQuant, edtValor, btnItemMais,
                       btnItemMenos, dbgConvenios, btnGravar});

    DataBinding::bindMemo(dbmmOrienta, cdsTipos, QStringLiteral("ORIENTA"));
    // A change of choice toggles both buttons, one off and one on; only the one switched on
    // writes, so TIPO is set once.
    connect(rbConsulta, &QRadioButton::toggled, this, [this](bool marcado) { if (marcado) escreveTipo(0); });
    connect(rbExame, &QRadioButton::toggled, this, [this](bool marcado) { if (marcado) escreveTipo(1); });
    // Drops every connection already made to this signal, so that the base form's search does not
    // run beside the one connected next. The cancel button below is treated the same way.
    disconnect(spbtnPesqCod, &QToolButton::clicked, nullptr, nullptr);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmCentralTipos::spbtnPesqTipoClick);
    disconnect(btnCancelar, &QPushButton::clicked, nullptr, nullptr);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCentralTipos::btnCancelarTiposClick);
    connect(spbtnPesqConvenio, &QToolButton::clicked, this, &TfrmCentralTipos::spbtnPesqConvenioClick);
    connect(spbtnCriaConvenio, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmCentralConvenios"), 0, 0, 0); });
    connect(btnItemMais, &QPushButton::clicked, this, &TfrmCentralTipos::btnItemMaisClick);
    connect(btnItemMenos, &QPushButton::clicked, this, &TfrmCentralTipos::btnItemMenosClick);
}

// For the code field, focus changes and key presses skip TfrmCadEndereco and go straight to
// TfrmCustomBase; its other events take the normal path. For the agreement field, F2 and F3 end
// here, while leaving it looks up the name and still lets the base class see the event.
bool TfrmCentralTipos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo) {
        // No leave step on the code: F2 is its only key.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnPesqCod->click();
            return true;
        }
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress)
            return TfrmCustomBase::eventFilter(watched, event);
    }
    if (watched == edtCodConvenio) {
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_F2) {
                spbtnPesqConvenio->click();
                return true;
            }
            if (k == Qt::Key_F3) {
                spbtnCriaConvenio->click();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            edtCodConvenioExit();
        }
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void TfrmCentralTipos::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    // Runs after the base's FormShow. The two item handlers and escreveTipo test SomenteLeitura
    // again themselves, so they do not depend on these controls being disabled.
    if (SomenteLeitura)
        for (QWidget* w : std::initializer_list<QWidget*>{btnItemMais, btnItemMenos, edtCodConvenio, rbConsulta, rbExame})
            w->setEnabled(false);
}

// Puts the chosen kind into the record, opening an edit only when the value really changes, so
// that picking the stored kind again does not mark the record as altered. A TIPO without a value
// is always written, even with 0.
void TfrmCentralTipos::escreveTipo(int tipo)
{
    if (m_carregando || SomenteLeitura || !cdsTipos->Active()) return;
    const QVariant atual = cdsTipos->FieldByName(QStringLiteral("TIPO"))->Value();
    if (!atual.isNull() && atual.isValid() && atual.toInt() == tipo) return;
    if (!TFuncaoGeral::EmEdicao(cdsTipos)) cdsTipos->Edit();
    cdsTipos->SetValue(QStringLiteral("TIPO"), tipo);
}

// Starts a new type under the next code. The code is provisional, as Aplica may replace it when
// saving. It has to be set before CarregaConvenios, which reads the lines by that code and sets
// the radio button from TIPO.
void TfrmCentralTipos::IniciaRegistro()
{
    if (!cdsTipos->Active()) return;
    cdsTipos->Append();
    cdsTipos->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    cdsTipos->SetValue(QStringLiteral("TIPO"), 0);
    CarregaConvenios();
    FocaControle(dbedtNome);
}

void TfrmCentralTipos::CarregaConvenios()
{
    if (!cdsTipos->Active()) return;
    // Checking a button fires its toggled signal, and the flag stops escreveTipo from taking that
    // for a user's choice. A stored TIPO of 2, for instance, is shown as "Exame" and would
    // otherwise be overwritten with 1.
    m_carregando = true;
    const QVariant tipo = cdsTipos->FieldByName(QStringLiteral("TIPO"))->Value();
    // A missing or negative TIPO leaves the buttons as they were.
    if (!tipo.isNull() && tipo.isValid() && tipo.toInt() >= 0) (tipo.toInt() == 0 ? rbConsulta : rbExame)->setChecked(true);
    m_carregando = false;
    const QVariant valor = cdsTipos->IsEmpty() ? QVariant() : cdsTipos->FieldByName(kChave)->Value();
    // With no record or no code, -1 stands for "no type", the value m_codigoLinhas also starts
    // with.
    const qint64 codigo = valor.isNull() || !valor.isValid() ? qint64(-1) : valor.toLongLong();
    // Lines still pending for the type shown stay until saved or cancelled.
    if (cdsConvenios->Active() && cdsConvenios->ChangeCount() > 0 && codigo == m_codigoLinhas) return;
    cdsConvenios->Close();
    cdsConvenios->SetParams({codigo});
    cdsConvenios->Open();
    m_codigoLinhas = codigo;
}

// Returns true when the caller may go on: nothing to save, changes given up, or saved. False means
// the save failed and the changes are still pending.
bool TfrmCentralTipos::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsTipos, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura)) {
        // The first test looks only at the type's own record, so changed lines are checked
        // separately. This applies to a stored type; for one still being inserted, the first test
        // alone decides.
        if (cdsConvenios->ChangeCount() > 0 && cdsTipos->State() != TDataSetState::dsInsert && !cdsTipos->IsEmpty()) {
            // Lines of a saved type changed while the type itself did not.
        } else {
            return true;
        }
    }
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Cancel drops the edit still open and CancelUpdates the changes already posted; both
        // datasets need both calls, or lines of the abandoned edit would remain pending.
        cdsTipos->Cancel();
        cdsTipos->CancelUpdates();
        cdsConvenios->Cancel();
        cdsConvenios->CancelUpdates();
        return true;
    }
    // Posts the open edit first, so that Aplica finds it among the changes to write.
    cdsTipos->CheckBrowseMode();
    return Aplica();
}

// The type and its price lines in one transaction; a new type whose code
// another workstation took meanwhile takes the next free one, its lines
// following it. A deleted type takes its lines with it.
bool TfrmCentralTipos::Aplica()
{
    if (m_excluindo) {
        // Cleared before the attempt, so that after a failed deletion the next save is an ordinary
        // one and does not delete.
        m_excluindo = false;
        try {
            auto tr = dmConexao->SQLConexao.startTransaction();
            // The lines go before the type, so that none is left pointing to a type already gone.
            tr->execute(QStringLiteral("delete from CENTRALTIPOXCONVENIOS where CODTIPO = ?"), {m_codigoExcluir});
            tr->execute(QStringLiteral("delete from CENTRALTIPO where COD = ?"), {m_codigoExcluir});
            tr->commit();
        } catch (const DbError&) {
            TFuncaoGeral::Mensagem(QStringLiteral("Contate o Suporte"));
            return false;
        }
        // The statements above have already deleted the rows, so the deletion logged in the
        // dataset is settled here instead of being sent a second time.
        cdsTipos->MergeChangeLog();
        return true;
    }
    // Called when the type gets another code: lines entered under 12 are rewritten to 13 if 12 was
    // taken meanwhile. Record numbers start at 1 here, and lines of any other code are left alone.
    const auto trocaCodigo = [this](const QVariant& anterior, const QVariant& nova) {
        for (int i = 1; i <= cdsConvenios->RecordCount(); ++i) {
            cdsConvenios->SetRecNo(i);
            if (cdsConvenios->FieldByName(QStringLiteral("CODTIPO"))->AsLargeInt() != anterior.toLongLong()) continue;
            cdsConvenios->Edit();
            cdsConvenios->SetValue(QStringLiteral("CODTIPO"), nova);
            cdsConvenios->Post();
        }
        return true;
    };
    try {
        // An edit still open on a line is posted first, so that it is part of what gets applied.
        cdsConvenios->CheckBrowseMode();
        if (!AplicaComChaveLivre(
                cdsTipos, kChave, m_conflitoChave,
                [this] { return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsTipos, cdsConvenios}); },
                [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); }, trocaCodigo)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Contate o Suporte"));
            return false;
        }
    } catch (const EAbort&) {
        // An abort goes on to the caller as it is, without the message given for other exceptions.
        throw;
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Contate o Suporte"));
        return false;
    }
    return true;
}

// Both datasets are cleared before the new record starts. The next code may be the same as that of
// the abandoned type, and CarregaConvenios would then keep its pending lines on screen.
void TfrmCentralTipos::btnCancelarTiposClick()
{
    cdsTipos->Cancel();
    cdsTipos->CancelUpdates();
    cdsConvenios->Cancel();
    cdsConvenios->CancelUpdates();
    if (!SomenteLeitura) IniciaRegistro();
}

bool TfrmCentralTipos::ConfirmaExclusao()
{
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Excluir"), QStringLiteral("Excluir registro ?"), mbYes | mbNo) == mbNo)
        return false;
    // The code is kept in a member because Aplica needs it later, when the record may no longer be
    // the current one in the dataset.
    m_codigoExcluir = cdsTipos->FieldByName(kChave)->AsLargeInt();
    // A type that a request in CENTRALAGENDA uses is refused with this text; an empty answer means
    // the check found none.
    const QString motivo = PrimeiraGuarda(
        {{"CENTRALAGENDA", "TIPO", "Impossivel excluir, este registro esta cadastrado em marcação de consultas"}}, m_codigoExcluir);
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return false;
    }
    // Set only after the confirmation and the check have passed, since it turns the next Aplica
    // into a deletion.
    m_excluindo = true;
    return true;
}

QString TfrmCentralTipos::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Exame/Consulta"), QStringLiteral("E"), 280);
    return p->Pesquisa(QStringLiteral("Exame/Consulta"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Cod, Nome from CENTRALTIPO order by Nome"), false);
}

// The dialog runs first; only a chosen type offers to save what is pending.
void TfrmCentralTipos::spbtnPesqTipoClick()
{
    FocaControle(edtCodConvenio);
    const QString codigo = PesquisaCodigo();
    if (codigo.isEmpty()) return;
    // A failed save ends the search here, leaving the current type and its changes on screen.
    if (!Central::Salva(this, true)) return;
    // SalvaPendencias can return true with the record still in edit, when it finds nothing to
    // save; that edit is dropped before moving to the chosen type.
    if (TFuncaoGeral::EmEdicao(cdsTipos)) cdsTipos->Cancel();
    localiza(codigo);
}

void TfrmCentralTipos::edtCodConvenioExit()
{
    // Cleared first, so that the name of an earlier code never stays beside a new one;
    // btnItemMaisClick takes an empty name as a sign that the code is not usable.
    edtNomeConvenio->clear();
    if (edtCodConvenio->text().trimmed().isEmpty()) return;
    edtNomeConvenio->setText(Central::NomeConvenio(edtCodConvenio->text()));
}

void TfrmCentralTipos::spbtnPesqConvenioClick()
{
    const QString codigo = Central::PesquisaConvenio();
    if (codigo.isEmpty()) return;
    edtCodConvenio->setText(codigo);
    // Setting the text from code is not a leave step, so the name is looked up explicitly.
    edtCodConvenioExit();
    FocaControle(edtQuant);
}

void TfrmCentralTipos::btnItemMaisClick()
{
    if (SomenteLeitura || !cdsTipos->Active()) return;
    // Looks the name up again, since the code may have changed without its field being left.
    edtCodConvenioExit();
    if (edtNomeConvenio->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome não preenchido"), edtCodConvenio);
        return;
    }
    const qint64 convenio = edtCodConvenio->text().trimmed().toLongLong();
    const int campo = cdsConvenios->FieldByName(QStringLiteral("CODCONVENIOS"))->Index();
    // Codes are compared as numbers, so "007" matches 7. Agreement and type together form the key
    // of a line, so a second line for the same agreement could not be told from the first. The
    // search reads by row index and does not move the current record.
    for (int i = 0; i < cdsConvenios->RecordCount(); ++i) {
        if (cdsConvenios->RowValue(i, campo).toLongLong() == convenio) {
            TFuncaoGeral::Mensagem(QStringLiteral("Convênio já inserido"), edtCodConvenio);
            return;
        }
    }
    cdsConvenios->CheckBrowseMode();
    cdsConvenios->Append();
    cdsConvenios->SetValue(QStringLiteral("CODCONVENIOS"), convenio);
    // For a type not yet saved this is the provisional code, which Aplica corrects in the lines if
    // the type gets another.
    cdsConvenios->SetValue(QStringLiteral("CODTIPO"), cdsTipos->FieldByName(kChave)->AsLargeInt());
    cdsConvenios->SetValue(QStringLiteral("NOME"), edtNomeConvenio->text());
    // An empty price or quantity is stored as 0.
    cdsConvenios->SetValue(QStringLiteral("VALOR"), decimal(edtValor->text()));
    cdsConvenios->SetValue(QStringLiteral("QUANT"), edtQuant->text().trimmed().toInt());
    // The session's date counts; the computer's own is used only when dmGeral does not exist.
    cdsConvenios->SetValue(QStringLiteral("DATA"), dmGeral ? dmGeral->DataSessao : QDate::currentDate());
    cdsConvenios->Post();
    edtCodConvenio->clear();
    edtNomeConvenio->clear();
    edtValor->clear();
    edtQuant->clear();
    // The type goes into edit along with its lines, although none of its own fields changed;
    // nothing is written before the save.
    if (!TFuncaoGeral::EmEdicao(cdsTipos)) cdsTipos->Edit();
    FocaControle(edtCodConvenio);
}

void TfrmCentralTipos::btnItemMenosClick()
{
    if (SomenteLeitura || !cdsConvenios->Active() || cdsConvenios->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Excluir"), QStringLiteral("Deseja excluir este convênio?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    const QModelIndex atual = dbgConvenios->currentIndex();
    // Grid rows count from 0 and records from 1, so row 2 is record 3. With no row selected, the
    // dataset's current record is the one deleted.
    if (atual.isValid()) cdsConvenios->SetRecNo(atual.row() + 1);
    // The line leaves only the list in memory; the database follows at the save, and cancelling
    // before that undoes it.
    cdsConvenios->Delete();
    if (!TFuncaoGeral::EmEdicao(cdsTipos)) cdsTipos->Edit();
}

/*
 * Records a home visit: patient, shift, outcome, kind of property and a list of reasons. Two
 * datasets work as master and detail: cdsFicha holds the unit's visits, and cdsMotivos the reasons
 * of the visit whose code is in m_motivosDe. AoMover keeps the two in step when the record
 * changes, while m_ajustando stops it and the patient edit from reacting to changes the window
 * itself is making. Codes typed or picked go through PesquisaPaciente and PesquisaMotivo, and
 * ValidaFicha checks the visit and its reasons together.
 */
#include "UVisitaDomiciliar.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ULayout.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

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
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmVisitaDomiciliar);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Tells the base class which columns this table uses for the professional's CBO and for the
// sheet's date; the members not set here keep their defaults.
TfrmFichaEsus::TCampos campos()
{
    TfrmFichaEsus::TCampos c;
    c.cbo = QStringLiteral("CBO_PROFISSIONAL");
    c.data = QStringLiteral("DATA_VISITA");
    c.uuid.clear();   // the database gives a visit its identity
    return c;
}

// Property types with the code stored in TIPO_IMOVEL. The combo box shows them in this order, and
// ValidaFicha looks up the name here for its messages. Codes need not be consecutive: "Outros" is
// 99.
const QList<QPair<QString, QVariant>> kTipos = {
    {S("Domicílio"), 1}, {S("Comércio"), 2}, {S("Terreno baldio"), 3},
    {S("Ponto Estratégico (cemitério, borracharia, ferro-velho, etc)"), 4}, {S("Escola"), 5}, {S("Creche"), 6}, {S("Abrigo"), 7},
    {S("Instituição de longa permanência para idosos"), 8}, {S("Unidade prisional"), 9}, {S("Unidade de medida sócio educativa"), 10},
    {S("Delegacia"), 11}, {S("Estabelecimento religioso"), 12}, {S("Outros"), 99}};

} // namespace

TfrmVisitaDomiciliar::TfrmVisitaDomiciliar(QWidget* parent)
    : TfrmFichaEsus(parent, QStringLiteral("VISITA_DOMICILIAR"), QStringLiteral("FICHA_VISITA_DOMICILIAR"), campos())
{
    setObjectName(QStringLiteral("frmVisitaDomiciliar"));
    setWindowTitle(QStringLiteral("Visita Domiciliar"));
    // The VIEW_ columns come from joined tables and are there for display. The joins are inner, so
    // a visit whose patient, professional, CBO or unit has no matching row does not appear in the
    // list.
    cdsFicha->CommandText = QStringLiteral(
        "select v.*, substring(p.NOME_PACIENTES from 1 for 70) as VIEW_NOME_PACIENTE, f.NOME as VIEW_NOME_PROFISSIONAL, "
        "c.DESCRICAO as VIEW_DESCRICAO_CBO, substring(u.RAZAO from 1 for 40) as VIEW_NOME_UNIDADE from VISITA_DOMICILIAR v "
        "inner join PACIENTES p on p.CODI_PACIENTES = v.COD_PACIENTE inner join FUNCIONARIOS f on f.COD = v.COD_PROFISSIONAL "
        "inner join CBO c on c.CODIGO = v.CBO_PROFISSIONAL inner join UPS u on u.COD = v.COD_UNIDADE "
        "where v.COD_UNIDADE = ? order by v.COD, v.DATA_VISITA desc, p.NOME_PACIENTES");
    // The select reads five tables, so the one that receives the changes has to be named.
    cdsFicha->UpdateTableName = QStringLiteral("VISITA_DOMICILIAR");
    // Takes the joined VIEW_ columns out of the updates, since they do not exist in the table
    // being written. It hangs on AfterOpen because the fields are there to be marked once the
    // dataset has opened; both datasets use it.
    auto semVisao = [](TClientDataSet& ds) {
        for (const auto& f : ds.Fields())
            if (f->FieldName.startsWith(QLatin1String("VIEW_"), Qt::CaseInsensitive)) f->InUpdate = false;
    };
    cdsFicha->AfterOpen = semVisao;
    cdsMotivos = new TClientDataSet(this, QStringLiteral("cdsMotivos"));
    // "order by 3" sorts by the third column, the description, so the grid lists the reasons
    // alphabetically.
    cdsMotivos->CommandText = QStringLiteral(
        "select m.COD_VISITA_DOMICILIAR, m.COD_MOTIVO_VISITA, substring(mv.DESCRICAO from 1 for 80) as VIEW_DESCRICAO from "
        "VISITA_DOMICILIAR_MOTIVOS m join MOTIVO_VISITA mv on mv.COD = m.COD_MOTIVO_VISITA where m.COD_VISITA_DOMICILIAR = ? "
        "order by 3");
    cdsMotivos->UpdateTableName = QStringLiteral("VISITA_DOMICILIAR_MOTIVOS");
    // A reason is identified by visit and reason code together, which is why AdicionaMotivo
    // refuses the same code twice in one visit.
    cdsMotivos->SetKeyFields({QStringLiteral("COD_VISITA_DOMICILIAR"), QStringLiteral("COD_MOTIVO_VISITA")});
    cdsMotivos->AfterOpen = semVisao;
    CapturaErros(cdsMotivos);
    m_textos.codigoGerado = QStringLiteral("Visita Domiciliar foi gerada com o código ");
    m_textos.erroGravar = QStringLiteral("Erro ao gravar visita domiciliar!");
    m_textos.naoLocalizado = QStringLiteral("Visita não localizada!");
    m_textos.exclusaoEmEdicao = QStringLiteral("Não é possível excluir, pois a visita domiciliar está em edição");
    m_textos.confirmaExclusao = QStringLiteral("Confirma a exclusão da visita domiciliar? ");
    m_textos.nomePesquisa = QStringLiteral("Visita Domiciliar");
    montaTela();
    resize(640, 600);
}

// Builds the controls and binds them to cdsFicha, then wires the lookups. The reason edits are not
// bound to a dataset: they are a scratch area, and their content reaches cdsMotivos through
// AdicionaMotivo.
void TfrmVisitaDomiciliar::montaTela()
{
    auto* g = new QGridLayout;
    corpo->addLayout(g);
    dbchkCompartilhada = botao<QCheckBox>(this, "dbchkCompartilhada", QStringLiteral("Visita compartilhada com outro profissional"));
    DataBinding::bindCheckBox(dbchkCompartilhada, cdsFicha, QStringLiteral("COMPARTILHADA_OUTROS_PROF"));
    g->addWidget(dbchkCompartilhada, 0, 0, 1, 2);
    dbedtCodPaciente = componente<QLineEdit>(this, "dbedtCodPaciente");
    dbedtCodPaciente->setMaximumWidth(100);
    // Up to 18 digits, which fit in a qint64, so the toLongLong conversions of this text cannot
    // overflow.
    dbedtCodPaciente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), dbedtCodPaciente));
    dbedtCodPaciente->installEventFilter(this);
    DataBinding::bindEdit(dbedtCodPaciente, cdsFicha, QStringLiteral("COD_PACIENTE"));
    spbtnPaciente = botao<QToolButton>(this, "spbtnPaciente", QStringLiteral("..."));
    // Without focus policy the button leaves the cursor in the edit when clicked, so the click
    // does not itself trigger editingFinished and a lookup of half-typed text before the search
    // opens.
    spbtnPaciente->setFocusPolicy(Qt::NoFocus);
    lblNomePaciente = componente<QLabel>(this, "lblNomePaciente");
    auto* lp = new QHBoxLayout;
    lp->addWidget(dbedtCodPaciente);
    lp->addWidget(spbtnPaciente);
    lp->addWidget(lblNomePaciente, 1);
    g->addWidget(rotulo(QStringLiteral("Paciente"), dbedtCodPaciente, this), 1, 0);
    g->addLayout(lp, 1, 1);
    dbrgTurno = new TDBGrupoOpcoes(QStringLiteral(" Turno "), cdsFicha, QStringLiteral("TURNO"),
                                   {{S("Manhã"), QStringLiteral("M")}, {S("Tarde"), QStringLiteral("T")}, {S("Noite"), QStringLiteral("N")}},
                                   this, 3);
    g->addWidget(dbrgTurno, 2, 0, 1, 2);
    dbrgDesfecho = new TDBGrupoOpcoes(QStringLiteral(" Desfecho "), cdsFicha, QStringLiteral("DESFECHO"),
                                      {{S("Visita Realizada"), 1}, {S("Visita Recusada"), 2}, {S("Ausente"), 3}}, this, 3);
    g->addWidget(dbrgDesfecho, 3, 0, 1, 2);
    dblkcbbTipoImovel = componente<QComboBox>(this, "dblkcbbTipoImovel");
    for (const auto& t : kTipos) dblkcbbTipoImovel->addItem(t.first, t.second);
    DataBinding::bindComboBox(dblkcbbTipoImovel, cdsFicha, QStringLiteral("TIPO_IMOVEL"));
    g->addWidget(rotulo(S("Tipo de Imóvel"), dblkcbbTipoImovel, this), 4, 0);
    g->addWidget(dblkcbbTipoImovel, 4, 1);

    auto* motivos = new QGroupBox(QStringLiteral("Motivos"), this);
    auto* gm = new QGridLayout(motivos);
    edtCodMotivo = componente<QLineEdit>(motivos, "edtCodMotivo");
    edtCodMotivo->setMaximumWidth(80);
    // Nine digits at most, so a typed code stays below the 32-bit limit of 2147483647.
    edtCodMotivo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtCodMotivo));
    edtCodMotivo->installEventFilter(this);
    edtDescMotivo = componente<QLineEdit>(motivos, "edtDescMotivo");
    // Filled by PesquisaMotivo. AdicionaMotivo treats an empty description as a reason that has
    // not been found, so the user must not be able to type one.
    edtDescMotivo->setReadOnly(true);
    spbtnMotivo = botao<QToolButton>(motivos, "spbtnMotivo", QStringLiteral("..."));
    spbtnMotivo->setFocusPolicy(Qt::NoFocus);
    btnAdicionaMotivo = botao<QPushButton>(motivos, "btnAdicionaMotivo", QStringLiteral("Adicionar"));
    btnExcluiMotivo = botao<QPushButton>(motivos, "btnExcluiMotivo", QStringLiteral("Remover"));
    auto* lm = new QHBoxLayout;
    lm->addWidget(edtCodMotivo);
    lm->addWidget(spbtnMotivo);
    lm->addWidget(edtDescMotivo, 1);
    lm->addWidget(btnAdicionaMotivo);
    lm->addWidget(btnExcluiMotivo);
    gm->addWidget(rotulo(QStringLiteral("Motivo:"), edtCodMotivo, motivos), 0, 0);
    gm->addLayout(lm, 0, 1);
    grdMotivos = componente<QTableView>(motivos, "grdMotivos");
    m_modeloMotivos = new TDataSetModel(cdsMotivos, this);
    m_modeloMotivos->SetColumns({QStringLiteral("COD_MOTIVO_VISITA"), QStringLiteral("VIEW_DESCRICAO")},
                                {S("Cód. Motivo"), S("Descrição do Motivo")});
    grdMotivos->setModel(m_modeloMotivos);
    grdMotivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows change through the add and remove buttons, not by typing in the grid.
    grdMotivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMotivos->setColumnWidth(0, 70);
    grdMotivos->setColumnWidth(1, 260);
    gm->addWidget(grdMotivos, 1, 0, 1, 2);
    corpo->addWidget(motivos, 1);

    // Zero asks for the search window; a positive code is looked up directly. The reason button
    // below follows the same convention.
    connect(spbtnPaciente, &QToolButton::clicked, this, [this] { PesquisaPaciente(0); });
    connect(dbedtCodPaciente, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when the edit merely loses focus. Outside editing, or while
        // the window is rearranging itself, that must not start a lookup or put the visit into
        // edit mode.
        if (m_ajustando || !EmEdicao()) return;
        const qint64 c = dbedtCodPaciente->text().trimmed().toLongLong();
        if (c > 0) PesquisaPaciente(c);
        else {
            // Blank or zero means no patient: the column goes back to null, which ValidaFicha
            // reports, and the name goes with it.
            cdsFicha->FieldByName(QStringLiteral("COD_PACIENTE"))->Clear();
            lblNomePaciente->clear();
        }
    });
    connect(spbtnMotivo, &QToolButton::clicked, this, [this] { PesquisaMotivo(0); });
    connect(edtCodMotivo, &QLineEdit::editingFinished, this, [this] {
        const qint64 c = edtCodMotivo->text().trimmed().toLongLong();
        if (c > 0) PesquisaMotivo(c);
    });
    connect(btnAdicionaMotivo, &QPushButton::clicked, this, &TfrmVisitaDomiciliar::AdicionaMotivo);
    connect(btnExcluiMotivo, &QPushButton::clicked, this, &TfrmVisitaDomiciliar::ExcluiMotivo);
    // Makes the dataset follow the grid's selected row, so ExcluiMotivo deletes the reason the
    // user sees selected. Grid rows count from 0 and records from 1: row 2 is record 3. Moving is
    // limited to browse state, so that a selection change during Append or Post does not disturb
    // the row being written.
    connect(grdMotivos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && cdsMotivos->Active() && cdsMotivos->State() == TDataSetState::dsBrowse) cdsMotivos->SetRecNo(i.row() + 1);
    });
}

// F2 in the patient or reason edit acts as a click on the search button beside it. Returning true
// ends the handling of the key there; other events go on to the base class.
bool TfrmVisitaDomiciliar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == dbedtCodPaciente) {
            spbtnPaciente->click();
            return true;
        }
        if (watched == edtCodMotivo) {
            spbtnMotivo->click();
            return true;
        }
    }
    return TfrmFichaEsus::eventFilter(watched, event);
}

// ---------------------------------------------------------------- window

void TfrmVisitaDomiciliar::FormShow(QObject* Sender)
{
    // Both the unit parameter and the connection of the reasons dataset are set before the base
    // FormShow, since what runs in it may already move to a record and open the reasons through
    // AoMover.
    cdsFicha->SetParams({dmConexao->CodigoUnidade.toInt()});
    cdsMotivos->SetConnection(&dmConexao->SQLConexao);
    TfrmFichaEsus::FormShow(Sender);
}

// Pairs the reasons dataset with the column that holds the visit's code, so the base class can
// treat it as a detail list of the sheet.
QList<QPair<TClientDataSet*, QString>> TfrmVisitaDomiciliar::ListasFilhas() const
{
    return {{cdsMotivos, QStringLiteral("COD_VISITA_DOMICILIAR")}};
}

// Reloads the reasons for one visit. The parameter changes while the dataset is closed, so the
// rows match the new code. m_motivosDe is set last, after Open has succeeded, and AoMover compares
// against it to avoid needless reloads.
void TfrmVisitaDomiciliar::abreMotivos(qint64 codigo)
{
    cdsMotivos->Close();
    cdsMotivos->SetParams({codigo});
    cdsMotivos->Open();
    m_motivosDe = codigo;
}

// Starts a visit with an empty list of reasons. The inner block limits how long m_ajustando stays
// true: it must be back to its earlier value before AoMover is called, or AoMover would return at
// once and leave the previous patient's name on the label.
void TfrmVisitaDomiciliar::NovaFicha()
{
    {
        const QScopedValueRollback<bool> ajustando(m_ajustando, true);
        // The code -1 is used to open the list with no rows, dropping the reasons of the visit
        // shown before.
        abreMotivos(-1);
        TfrmFichaEsus::NovaFicha();
        cdsFicha->SetValue(QStringLiteral("COMPARTILHADA_OUTROS_PROF"), QStringLiteral("N"));
        edtCodMotivo->clear();
        edtDescMotivo->clear();
    }
    AoMover();
    dbedtDataFicha->setFocus(Qt::OtherFocusReason);
}

// Runs when the current visit changes and brings the reasons and the patient's name into line with
// it.
void TfrmVisitaDomiciliar::AoMover()
{
    if (!cdsFicha->Active() || m_ajustando) return;
    // Blocks re-entry while the list is reloaded; the earlier value comes back on leaving the
    // method, even by an exception.
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    // A visit still being inserted has no stored reasons to read, so the rows the user has already
    // added for it are left alone.
    if (cdsFicha->State() != TDataSetState::dsInsert && cdsFicha->UpdateStatus() != TUpdateStatus::usInserted && !cdsFicha->IsEmpty()) {
        const qint64 codigo = cdsFicha->Value(QStringLiteral("COD")).toLongLong();
        // Reloads in two cases: another visit is current, or editing has ended with reason changes
        // still pending, which are then dropped. With the list at visit 12, moving to 15 reloads;
        // staying on 12 while editing keeps the reasons just added.
        if (codigo != m_motivosDe || (!EmEdicao() && cdsMotivos->ChangeCount() > 0)) {
            cdsMotivos->CancelUpdates();
            abreMotivos(codigo);
        }
    }
    // The name is read without the ATIVO filter used in PesquisaPaciente, so an old visit still
    // shows the name of a patient who is no longer active.
    const QVariant paciente = cdsFicha->Value(QStringLiteral("COD_PACIENTE"));
    lblNomePaciente->setText(paciente.isNull() ? QString()
                                               : dmConexao->SQLConexao
                                                     .selectValue(QStringLiteral("select NOME_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
                                                                  {paciente.toLongLong()})
                                                     .toString()
                                                     .trimmed());
}

// ---------------------------------------------------------------- lookups

void TfrmVisitaDomiciliar::PesquisaPaciente(qint64 codigo)
{
    if (!cdsFicha->Active()) return;
    if (codigo <= 0) {
        QString escolhido;
        PesquisaPacientes()->Pesquisa(escolhido);
        // Closing the search without a choice returns before EditaSeNecessario, so the visit is
        // neither changed nor put into edit mode.
        if (escolhido.trimmed().isEmpty()) return;
        codigo = escolhido.toLongLong();
    }
    // A patient can be newly chosen only while active.
    const QVariant nome = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select NOME_PACIENTES from PACIENTES where ATIVO = 'S' and CODI_PACIENTES = ?"), {codigo});
    EditaSeNecessario();
    if (nome.isValid()) {
        cdsFicha->SetValue(QStringLiteral("COD_PACIENTE"), codigo);
        lblNomePaciente->setText(nome.toString().trimmed());
    } else {
        // An unknown or inactive code is not kept: column and label are cleared together, so the
        // code never stands beside another patient's name.
        cdsFicha->FieldByName(QStringLiteral("COD_PACIENTE"))->Clear();
        lblNomePaciente->clear();
    }
}

// Fills the reason code and description, from a given code or from the search window. It touches
// just the two edits; the visit changes when the reason is added.
void TfrmVisitaDomiciliar::PesquisaMotivo(qint64 codigo)
{
    if (codigo <= 0) {
        TfrmPesq_Generica* p = PesqGenerica();
        p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        p->AdicionaColuna(QStringLiteral("TIPO"), QStringLiteral("Tipo"), QStringLiteral("E"), 140);
        p->AdicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Motivo"), QStringLiteral("E"), 280);
        const QString c = p->Pesquisa(QStringLiteral("Motivo da Visita"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("select COD, TIPO, DESCRICAO from MOTIVO_VISITA order by DESCRICAO"), false);
        if (c.isEmpty()) return;
        codigo = c.toLongLong();
        // After a choice in the window, focus goes to the add button, so the keyboard can confirm
        // it directly.
        btnAdicionaMotivo->setFocus(Qt::OtherFocusReason);
    }
    // A picked code is read again like a typed one, so both ways end in the same place. If there
    // is no such reason both edits become empty. The cut to 80 characters matches the substring in
    // the query of cdsMotivos.
    const auto r = dmConexao->SQLConexao.select(QStringLiteral("select COD, DESCRICAO from MOTIVO_VISITA where COD = ?"), {codigo});
    edtCodMotivo->setText(r.isEmpty() ? QString() : r.front().value(0).toString());
    edtDescMotivo->setText(r.isEmpty() ? QString() : r.front().value(1).toString().trimmed().left(80));
}

// Adds the reason in the edits to the list. The checks come first and return silently, so a
// rejected code does not put the visit into edit mode.
void TfrmVisitaDomiciliar::AdicionaMotivo()
{
    bool ok = false;
    const qint64 codigo = edtCodMotivo->text().trimmed().toLongLong(&ok);
    if (!ok || codigo <= 0 || !cdsMotivos->Active()) return;
    // Covers a code whose description has not been fetched yet; if it is still empty afterwards,
    // the reason does not exist.
    if (edtDescMotivo->text().isEmpty()) PesquisaMotivo(codigo);
    if (edtDescMotivo->text().isEmpty()) return;   // no such reason
    const int campo = cdsMotivos->FieldByName(QStringLiteral("COD_MOTIVO_VISITA"))->Index();
    // Reads the rows by index, without moving the current record. A reason already listed is not
    // added again, and the edits keep their text.
    for (int i = 0; i < cdsMotivos->RecordCount(); ++i)
        if (cdsMotivos->RowValue(i, campo).toLongLong() == codigo) return;
    // The visit itself goes into edit mode, so that the new reason is saved or cancelled along
    // with it.
    EditaSeNecessario();
    cdsMotivos->Append();
    cdsMotivos->SetValue(QStringLiteral("COD_VISITA_DOMICILIAR"), cdsFicha->Value(QStringLiteral("COD")));
    cdsMotivos->SetValue(QStringLiteral("COD_MOTIVO_VISITA"), codigo);
    // Given by hand so that the grid shows the description at once; as a VIEW_ column it is not
    // written to the table.
    cdsMotivos->SetValue(QStringLiteral("VIEW_DESCRICAO"), edtDescMotivo->text());
    cdsMotivos->Post();
    edtCodMotivo->clear();
    edtDescMotivo->clear();
    edtCodMotivo->setFocus(Qt::OtherFocusReason);
}

void TfrmVisitaDomiciliar::ExcluiMotivo()
{
    if (!cdsMotivos->Active() || cdsMotivos->IsEmpty()) return;
    // An answer other than Yes leaves the list untouched.
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação"), QStringLiteral("Confirma a exclusão do motivo?"), mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // As when adding, the removal belongs to an edit of the visit, so cancelling lets AoMover
    // bring the reason back.
    EditaSeNecessario();
    cdsMotivos->Delete();
}

// Searches the visits of the current unit, most recent first, by patient name. The join matches
// the one in cdsFicha, and the code returned comes from the COD column.
QString TfrmVisitaDomiciliar::ExecutaPesquisaFichas()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("COD_PACIENTE"), QStringLiteral("Cód.Paciente"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME_PACIENTES"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("DATA_VISITA"), QStringLiteral("Data da Visita"), QStringLiteral("C"), 120);
    p->Parametros = {dmConexao->CodigoUnidade.toInt()};
    return p->Pesquisa(QStringLiteral("Visita Domiciliar"), QStringLiteral("COD"), QStringLiteral("NOME_PACIENTES"),
                       QStringLiteral("select v.COD, v.COD_PACIENTE, p.NOME_PACIENTES, v.DATA_VISITA from VISITA_DOMICILIAR v join "
                                      "PACIENTES p on p.CODI_PACIENTES = v.COD_PACIENTE where v.COD_UNIDADE = ? order by "
                                      "v.DATA_VISITA desc, p.NOME_PACIENTES"),
                       false);
}

// ---------------------------------------------------------------- check and save

// This sheet's list moves the focus to no field.
void TfrmVisitaDomiciliar::MostraErros(const TListaErrosFicha& erros)
{
    // Copies the texts without their controls, which leaves the base class no field to focus.
    TListaErrosFicha semCampos;
    for (const QString& m : erros.Mensagens()) semCampos.Adiciona(m);
    TfrmFichaEsus::MostraErros(semCampos);
}

// Checks the visit in the order date, patient, professional, shift, outcome, property, reasons.
// Messages are collected in a local list and copied to the caller's at the end.
void TfrmVisitaDomiciliar::ValidaFicha(TListaErrosFicha& listados)
{
    TListaErrosFicha erros;
    const QDate data = CampoData(QStringLiteral("DATA_VISITA"));
    // 1. 3. The date, then the professional (the header's rules).
    RegrasFichaEsus::TTextosData t;
    t.vazia = QStringLiteral("Informe a data de visita");
    t.posterior = QStringLiteral("Data da visita não pode ser posterior a data atual");
    t.anteriorNovaInicio = QStringLiteral("Data da ficha não pode ser anterior a ");
    t.anteriorNovaFim = QStringLiteral(" dias da data atual ");
    t.anteriorSalvaInicio = QStringLiteral("Data da visita não pode ser a ");
    t.anteriorSalvaFim = QStringLiteral(" dias do lançamento ");
    // The header check reports date and professional together, but the patient's messages belong
    // between them. Its result therefore goes into a separate list that is split below.
    TListaErrosFicha cabecalho;
    ValidaCabecalho(cabecalho, t, QStringLiteral("Informe o profissional"), QStringLiteral("Informe o CBO"),
                    QStringLiteral("CBO do profissional informado é inválido na ficha de visita domiciliar"));
    QStringList linhas = cabecalho.Mensagens();
    // Recognises a date message by its text, as the list carries no other mark. If "Informe a data
    // de visita" comes first it is taken out; if "Informe o profissional" comes first, nothing is.
    // A new wording for the date texts above must still begin with "Data da " or be compared here.
    const bool comData = !linhas.isEmpty() && (linhas.front() == t.vazia || linhas.front() == t.posterior
                                                || linhas.front().startsWith(QStringLiteral("Data da ")));
    if (comData) erros.Adiciona(linhas.takeFirst());
    // 2.
    const QVariant paciente = cdsFicha->Value(QStringLiteral("COD_PACIENTE"));
    if (paciente.isNull() || paciente.toLongLong() <= 0) {
        erros.Adiciona(QStringLiteral("Informe o paciente"));
    } else {
        const auto p = dmConexao->SQLConexao.select(QStringLiteral("select NASC_PACIENTES, SEXO_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
                                                    {paciente.toLongLong()});
        if (!p.isEmpty()) {
            // A null birth date becomes an invalid QDate and gets its own message. The comparisons
            // need a valid visit date, and both limits are inclusive: birth on the day of the
            // visit is accepted.
            const QDate nasc = p.front().value(0).toDate();
            if (!nasc.isValid())
                erros.Adiciona(QStringLiteral("O paciente selecionado não possui data de nascimento cadastrada. Acesse o cadastro do "
                                              "paciente e informe a data de nascimento "));
            else if (data.isValid() && nasc > data)
                erros.Adiciona(QStringLiteral("A data de nascimento do paciente não pode ser posterior a data da visita"));
            else if (data.isValid() && nasc < RegrasFichaEsus::LimiteNascimento(data))
                erros.Adiciona(QStringLiteral("A data de nascimento do paciente não pode ser anterior a 130 anos a partir da visita"));
            // Apart from the birth date chain, so a patient lacking both birth date and sex gets
            // both messages at once.
            if (p.front().value(1).toString().trimmed().isEmpty())
                erros.Adiciona(QStringLiteral("O paciente selecionado não possui sexo cadastrado. Acesse o cadastro do paciente e "
                                              "informe o sexo "));
        }
    }
    // What is left of the header's messages: those about the professional, or the whole list if no
    // date message was taken.
    for (const QString& l : linhas) erros.Adiciona(l);
    // 4. 5. 6.
    if (CampoTexto(QStringLiteral("TURNO")).isEmpty()) erros.Adiciona(QStringLiteral("Informe o turno da visita"));
    // Empty text converts to 0, which no outcome uses, so 0 stands for not informed; the reason
    // rules below then do not apply.
    const int desfecho = CampoTexto(QStringLiteral("DESFECHO")).toInt();
    if (desfecho == 0) erros.Adiciona(QStringLiteral("Informe o desfecho da visita"));
    const QString tipo = CampoTexto(QStringLiteral("TIPO_IMOVEL"));
    if (tipo.isEmpty()) erros.Adiciona(QStringLiteral("Informe o tipo de imóvel"));
    // 7.
    cdsMotivos->CheckBrowseMode();
    if ((desfecho == 2 || desfecho == 3) && !cdsMotivos->IsEmpty())
        erros.Adiciona(QStringLiteral("Para desfecho Visita Recusada ou Ausente não deve ser informado motivo da visita"));
    else if (desfecho == 1 && cdsMotivos->IsEmpty())
        erros.Adiciona(QStringLiteral("Informe o(s) motivo(s) da visita domiciliar"));
    else if (desfecho == 1 && Regras21()) {
        // Under the 2.1 rules these property types, such as 2 (Comércio) or 3 (Terreno baldio),
        // accept just the reason codes in the second set. With type 3, reason 27 passes and reason
        // 5 is refused; with type 1 (Domicílio) this test refuses nothing.
        static const QSet<int> restritos{2, 3, 4, 5, 6, 12};
        static const QSet<qint64> permitidos{1, 27, 28, 31, 34, 35, 36, 37};
        QString nomeTipo;
        // The field is compared as text, so the stored number is turned into text too: code 3
        // matches "3". The name serves the message only.
        for (const auto& k : kTipos)
            if (k.second.toString() == tipo) nomeTipo = k.first;
        const int fCod = cdsMotivos->FieldByName(QStringLiteral("COD_MOTIVO_VISITA"))->Index();
        const int fDesc = cdsMotivos->FieldByName(QStringLiteral("VIEW_DESCRICAO"))->Index();
        for (int i = 0; i < cdsMotivos->RecordCount(); ++i) {
            const qint64 codigo = cdsMotivos->RowValue(i, fCod).toLongLong();
            // Gives the code and description in the form "34-Ação educativa".
            const QString motivo = QString::number(codigo) + QLatin1Char('-') + cdsMotivos->RowValue(i, fDesc).toString().trimmed();
            // Independent of the property type. Code 26 is not in the permitted set either, so on
            // a restricted type it yields two messages.
            if (codigo == 26)
                erros.Adiciona(QStringLiteral("O motivo ") + motivo
                               + QStringLiteral(" não esta disponível para escolha na versao 2.1 do e-SUS. \r\nEste motivo foi subdividido "
                                                "entre os itens 34-Ação educativa, 35-Imóvel com foco, 36-Ação mecânica e 37-Tratamento focal"));
            // Without a property type there is nothing to compare, and its absence has already
            // been reported above.
            if (!tipo.isEmpty() && restritos.contains(tipo.toInt()) && !permitidos.contains(codigo))
                erros.Adiciona(QStringLiteral("O motivo ") + motivo + QStringLiteral(" não pode ser selecionado quando o tipo de imóvel for ")
                               + tipo + QLatin1Char('-') + nomeTipo);
        }
    }
    for (const QString& m : erros.Mensagens()) listados.Adiciona(m);
}

// Fills in the current unit just before the record is posted, if it has none. A visit that already
// has a unit keeps it. The window's query filters by COD_UNIDADE, so a visit stored without one
// would not be listed again.
void TfrmVisitaDomiciliar::AntesDePostar(bool novo)
{
    Q_UNUSED(novo);
    if (CampoTexto(QStringLiteral("COD_UNIDADE")).isEmpty()) cdsFicha->SetValue(QStringLiteral("COD_UNIDADE"), dmConexao->CodigoUnidade.toInt());
}

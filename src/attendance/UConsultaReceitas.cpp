// The tab "Receitas" of the consultation window: prescriptions of the
// consultation with their medicines, monthly duplicates, copies of an
// earlier prescription, the allergy check and the limit of C1 medicines on a
// special-control prescription. Nothing is written before the consultation's
// save.
#include "UConsultaMedica.h"
#include "UConsultaMedicaInterno.h"

#include "Db.h"
#include "Dialogs.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"
#include "UPesq_Generica.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace consulta_interno;

// The medicines of the prescription chosen in "Tipo Rec.:".
class TModeloMedicamentos : public QSortFilterProxyModel {
public:
    // The dataset is kept as a plain pointer: this class neither creates nor frees it. It must be
    // the same dataset the source model shows, because filterAcceptsRow uses the source row number
    // directly as a row of m_ds.
    TModeloMedicamentos(TClientDataSet* ds, QObject* pai) : QSortFilterProxyModel(pai), m_ds(ds) {}
    // Chooses the prescription whose medicines are shown. A null code hides all rows, which
    // callers use when no prescription is selected. invalidateFilter makes Qt run filterAcceptsRow
    // again over the source rows, so it has to follow the assignment.
    void Filtra(const QVariant& receita)
    {
        m_receita = receita;
        invalidateFilter();
    }
    QVariant Receita() const { return m_receita; }

protected:
    // Accepts a source row when its RECEITAMED_COD equals the chosen code. It reads by row number
    // instead of through the current record, so filtering does not depend on where cdsMedicam
    // stands. With code 40 chosen, a row holding 40 passes and one holding 41 is hidden.
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        // Without a choice nothing is listed, rather than the medicines of all prescriptions mixed
        // together. The null test also matters because a null variant converts to 0 and would
        // otherwise match rows whose code is null or 0.
        if (m_receita.isNull() || !m_ds->Active()) return false;
        const TField* f = m_ds->FindField(QStringLiteral("RECEITAMED_COD"));
        return f && m_ds->RowValue(linha, f->Index()).toLongLong() == m_receita.toLongLong();
    }

private:
    TClientDataSet* m_ds;
    // Null means that no prescription is chosen.
    QVariant m_receita;
};

namespace {

const QString F_COD = QStringLiteral("COD");

// Turns the text of an optional field into a value to store: blanks around it are dropped, and a
// text that is empty after that becomes null instead of an empty string.
QVariant valorOuNulo(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Gives null for anything that is not a whole int, so a bad entry is stored as "not informed" and
// not as zero: " 12 " gives 12, "0" gives 0, while "", "2,5" and a number too large for an int
// give null.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Column position for RowValue. The result of FieldByName is used at once, so the field must exist
// in the dataset; where it may be missing, FindField with a test is used instead, as in
// filterAcceptsRow.
int campo(TClientDataSet* ds, const char* nome) { return ds->FieldByName(QLatin1String(nome))->Index(); }

} // namespace

// Tells whether the table MEDIC_EXTRA exists, asking Firebird's system catalogue once and keeping
// the answer in m_temMedicExtra: negative is "not asked yet", 0 is no, 1 is yes. Queries that name
// the table depend on this answer, since a statement naming a missing table fails as a whole.
bool TfrmConsultaMedica::temMedicExtra() const
{
    if (m_temMedicExtra < 0) {
        try {
            // The name is compared in capitals because Firebird stores unquoted identifiers that
            // way.
            m_temMedicExtra = Conexao()->selectValue(QStringLiteral("select count(*) from rdb$relations "
                                                                    "where rdb$relation_name = 'MEDIC_EXTRA'"))
                                  .toInt()
                              > 0;
        } catch (const DbError&) {
            // A failed query counts as "not installed" and is remembered too, so this window does
            // not ask again and goes on with the medic register alone.
            m_temMedicExtra = 0;
        }
    }
    return m_temMedicExtra == 1;
}

// Builds the tab once: first the SQL of the datasets, then the controls of both pages, then the
// signals. The order matters, as the grids are bound to datasets created here and the connections
// need the buttons to exist.
void TfrmConsultaMedica::montaReceitas()
{
    // With no data module the connection is null, and the && below then skips the catalogue query,
    // leaving the plain SQL without medic_extra.
    DbConnection* c = dmConexao ? &dmConexao->SQLConexao : nullptr;
    // The non-SUS register's name when that register is installed.
    const bool extra = c && temMedicExtra();
    // coalesce takes the name from medic_extra when the row has an EXTRA_COD that is found there,
    // and the medic name otherwise. The joins are left joins, so a medicine present in just one of
    // the registers still appears.
    const QString nomeMedicamento = extra ? QStringLiteral("coalesce(x.nome, md.nomeabr)") : QStringLiteral("md.nomeabr");
    // The trailing blank is needed: in the SQL below %2 stands right against "where", and without
    // it the two words would run together.
    const QString juncaoExtra = extra ? QStringLiteral("left join medic_extra x on x.cod = m.extra_cod ") : QString();
    cdsMedicam->CommandText =
        QStringLiteral("select m.medic_cod, m.poso, m.qt, m.exc, m.dias, m.receitamed_cod, m.codat, m.med, m.medico, "
                       "m.extra_cod, r.tpreceita_cod, md.tpsubstancia, %1 nomeabr from atmedicnovo m "
                       "join receitamed r on r.cod = m.receitamed_cod left join medic md on md.cod = m.medic_cod %2"
                       "where r.consulta_cod = ?")
            .arg(nomeMedicamento, juncaoExtra);
    // The name is an expression: never a column to write.
    cdsMedicam->AfterOpen = [](TClientDataSet& ds) {
        if (TField* f = ds.FindField(QStringLiteral("NOMEABR"))) {
            f->Origin.clear();
            f->InUpdate = false;
        }
    };
    // Earlier prescriptions of the same patient, newest first. The two parameters are, in this
    // order, the patient and the consultation to leave out; CarregaReceitasAnteriores passes them
    // by position, so a change here has to be made there too.
    cdsRecAnter = listaLeitura(
        this, "cdsRecAnter",
        QStringLiteral(
            "select r.cod, r.tpreceita_cod, r.valid, r.dtelab, r.dtretir, r.obsv, t.nome, r.consulta_cod, r.qtdrec "
            "from receitamed r join consultanovo c on c.cod = r.consulta_cod join atendnovo a on a.cod = c.codrep "
            "left join tprecmedica t on t.cod = r.tpreceita_cod where a.pac = ? and r.consulta_cod <> ? "
            "order by r.dtelab desc, r.cod desc"));
    // Medicines of one earlier prescription, whose code is the single parameter. The medicine
    // columns match those of cdsMedicam by name, which lets btnCopiarClick carry them over field
    // by field.
    cdsMedicAnter = listaLeitura(
        this, "cdsMedicAnter",
        QStringLiteral("select m.medic_cod, m.extra_cod, %1 nomeabr, m.poso, m.qt, m.dias, m.receitamed_cod, "
                       "md.tpsubstancia from atmedicnovo m left join medic md on md.cod = m.medic_cod %2where m.receitamed_cod = ?")
            .arg(nomeMedicamento, juncaoExtra));

    tbshtReceitas = componente<QWidget>(this, "tbshtReceitas");
    pgctrlReceitas = componente<QTabWidget>(tbshtReceitas, "pgctrlReceitas");
    (new QVBoxLayout(tbshtReceitas))->addWidget(pgctrlReceitas);
    tbshtReceita = componente<QWidget>(pgctrlReceitas, "tbshtReceita");
    tbshtMedicamentos = componente<QWidget>(pgctrlReceitas, "tbshtMedicamentos");
    pgctrlReceitas->addTab(tbshtReceita, QStringLiteral("Receitas"));
    pgctrlReceitas->addTab(tbshtMedicamentos, QStringLiteral("Medicamentos"));

    // "Receitas"
    QWidget* p = tbshtReceita;
    edtTpRec = componente<QLineEdit>(p, "edtTpRec");
    spbtnPesqTpRec = botaoPesquisa(p, "spbtnPesqTpRec");
    spbtnCriaTipoRec = botaoPesquisa(p, "spbtnCriaTipoRec");
    spbtnCriaTipoRec->setText(QStringLiteral("+"));
    edtNomeRec = componente<QLineEdit>(p, "edtNomeRec");
    edtNomeRec->setReadOnly(true);
    // Hidden on purpose: it carries the special-control flag of the chosen type from edtTpRecExit
    // to btnInclReceitaClick, which stores it with the prescription.
    edtControleEspec = componente<QLineEdit>(p, "edtControleEspec");
    edtControleEspec->hide();
    edtDtElab = componente<QLineEdit>(p, "edtDtElab");
    edtDtRetir = componente<QLineEdit>(p, "edtDtRetir");
    edtValidade = componente<QLineEdit>(p, "edtValidade");
    edtQtdRec = componente<QLineEdit>(p, "edtQtdRec");
    memObsvRec = memo(p, "memObsvRec");
    memObsvRec->setMaximumHeight(60);
    btnInclReceita = botao<QPushButton>(p, "btnInclReceita", QStringLiteral("Item &+"));
    btnExclReceita = botao<QPushButton>(p, "btnExclReceita", QStringLiteral("Item &-"));
    btnDuplicaReceita = botao<QPushButton>(p, "btnDuplicaReceita", QStringLiteral("Duplica"));
    btnDuplicaReceita->setToolTip(QStringLiteral("Gera cópia da receita selecionada (com medicamentos) \r\n"
                                                 "com Data de Retirada para o mês seguinte. "));
    btnCopiar = botao<QPushButton>(p, "btnCopiar", QStringLiteral("Copiar"));
    btnCopiar->setToolTip(QStringLiteral("Gera receita a partir de Receita Anterior"));
    // Stays disabled until cdsRecAnter has been opened and found to hold rows;
    // cdsRecAnterAfterOpen decides it on each opening.
    btnCopiar->setEnabled(false);
    // The selected row is also the current record of cdsReceita, and that record is what the
    // delete and duplicate buttons act on.
    grdReceita = gradeLista(p, "grdReceita", cdsReceita,
                            {QStringLiteral("NOME"), QStringLiteral("DTELAB"), QStringLiteral("DTRETIR"),
                             QStringLiteral("VALID"), QStringLiteral("QTDREC")},
                            {QStringLiteral("Tipo"), QStringLiteral("Elaboração"), QStringLiteral("Retirada"),
                             QStringLiteral("Valid."), QStringLiteral("Qtd.Rec.")},
                            this);
    // Its current row moves cdsRecAnter, so both the copy button and the list of earlier medicines
    // work on the prescription selected here.
    grdMedicDistrib = gradeLista(p, "grdMedicDistrib", cdsRecAnter,
                                 {QStringLiteral("NOME"), QStringLiteral("DTELAB"), QStringLiteral("DTRETIR")},
                                 {QStringLiteral("Receitas Anteriores"), QStringLiteral("Elaboração"),
                                  QStringLiteral("Retirada")},
                                 this);
    // Built by hand and not with gradeLista, so selecting a row here does not move cdsMedicAnter.
    // Nothing depends on that record: the copy walks the rows by number and takes the whole
    // prescription.
    grdMedicAnter = componente<QTableView>(p, "grdMedicAnter");
    grdMedicAnter->setAccessibleName(QStringLiteral("Medicamentos anteriores"));
    auto* mMedAnter = new TDataSetModel(cdsMedicAnter, this);
    mMedAnter->SetColumns({QStringLiteral("NOMEABR"), QStringLiteral("POSO"), QStringLiteral("QT"), QStringLiteral("DIAS")},
                          {QStringLiteral("Medicamento"), QStringLiteral("Posologia"), QStringLiteral("Quant"),
                           QStringLiteral("Dias")});
    grdMedicAnter->setModel(mMedAnter);
    {
        auto* g = new QGridLayout(p);
        g->addWidget(rotulo(QStringLiteral("Tipo:"), edtTpRec, p), 0, 0);
        g->addWidget(edtTpRec, 0, 1);
        g->addWidget(spbtnPesqTpRec, 0, 2);
        g->addWidget(spbtnCriaTipoRec, 0, 3);
        g->addWidget(edtNomeRec, 0, 4, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Elaboração:"), edtDtElab, p), 1, 0);
        g->addWidget(edtDtElab, 1, 1, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Retirada:"), edtDtRetir, p), 1, 4);
        g->addWidget(edtDtRetir, 1, 5);
        g->addWidget(rotulo(QStringLiteral("Valid.(Dias):"), edtValidade, p), 2, 0);
        g->addWidget(edtValidade, 2, 1, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Qtd.Rec.:"), edtQtdRec, p), 2, 4);
        g->addWidget(edtQtdRec, 2, 5);
        g->addWidget(rotulo(QStringLiteral("Obs.:"), memObsvRec, p), 3, 0);
        g->addWidget(memObsvRec, 3, 1, 1, 6);
        g->addLayout(linhaDeBotoes({btnInclReceita, btnExclReceita, btnDuplicaReceita, btnCopiar}), 4, 0, 1, 7);
        g->addWidget(grdReceita, 5, 0, 1, 7);
        g->addWidget(grdMedicDistrib, 0, 7, 3, 1);
        g->addWidget(grdMedicAnter, 3, 7, 3, 1);
    }
    // With this mask an untouched field does not read as empty: its text still holds the two
    // slashes. That is why the date handlers ask semData, which looks for digits, instead of
    // testing for an empty text.
    for (QLineEdit* e : {edtDtElab, edtDtRetir}) e->setInputMask(QStringLiteral("99/99/9999;_"));

    // "Medicamentos"
    p = tbshtMedicamentos;
    cboxReceita = componente<QComboBox>(p, "cboxReceita");
    edtCodMedRec = componente<QLineEdit>(p, "edtCodMedRec");
    edtCodMedRec->setToolTip(QStringLiteral("[F2]-Pesquisa,[F3,F6]-Cadastros"));
    spbtnPesqMedRec1 = botaoPesquisa(p, "spbtnPesqMedRec1");
    spbtnPesqMedRec2 = botaoPesquisa(p, "spbtnPesqMedRec2");
    spbtnPesqMedRec2->setText(QStringLiteral("X"));
    spbtnCriaMedicRec1 = botaoPesquisa(p, "spbtnCriaMedicRec1");
    spbtnCriaMedicRec1->setText(QStringLiteral("+"));
    spbtnCriaMedicRec2 = botaoPesquisa(p, "spbtnCriaMedicRec2");
    spbtnCriaMedicRec2->setText(QStringLiteral("+X"));
    edtNomeMedRec = componente<QLineEdit>(p, "edtNomeMedRec");
    edtNomeMedRec->setReadOnly(true);
    // Hidden carrier of the substance list of the looked-up medicine: edtCodMedRecExit fills it,
    // and btnInclMedicClick uses it for the C1 limit and stores it in the row.
    edtTpSubstMedic = componente<QLineEdit>(p, "edtTpSubstMedic");
    edtTpSubstMedic->hide();
    edtQtdMedic = componente<QLineEdit>(p, "edtQtdMedic");
    edtPosologia = componente<QLineEdit>(p, "edtPosologia");
    edtDias = componente<QLineEdit>(p, "edtDias");
    btnInclMedic = botao<QPushButton>(p, "btnInclMedic", QStringLiteral("Item &+"));
    btnExclMedic = botao<QPushButton>(p, "btnExclMedic", QStringLiteral("Item &-"));
    btnImprRec_Simpl = botao<QPushButton>(p, "btnImprRec_Simpl", QStringLiteral("Impr. Simples"));
    btnImprRec_Contr = botao<QPushButton>(p, "btnImprRec_Contr", QStringLiteral("Impr. Controlada"));
    popupRec_Simpl = new QMenu(btnImprRec_Simpl);
    popupRec_Simpl->setObjectName(QStringLiteral("popupRec_Simpl"));
    popupRec_Contr = new QMenu(btnImprRec_Contr);
    popupRec_Contr->setObjectName(QStringLiteral("popupRec_Contr"));
    grdMedicam = componente<QTableView>(p, "grdMedicam");
    auto* mMedicam = new TDataSetModel(cdsMedicam, this);
    mMedicam->SetColumns({QStringLiteral("MEDIC_COD"), QStringLiteral("EXTRA_COD"), QStringLiteral("NOMEABR"),
                          QStringLiteral("QT"), QStringLiteral("POSO"), QStringLiteral("DIAS")},
                         {QStringLiteral("Código"), QStringLiteral("Cód.Extra"), QStringLiteral("Medicamento"),
                          QStringLiteral("Quant"), QStringLiteral("Posologia"), QStringLiteral("Dias")});
    // The proxy stands between the dataset's model and the grid, so a grid row number is not a
    // dataset row number. Code that goes from the grid to cdsMedicam must pass through mapToSource
    // first.
    m_modeloMedicam = new TModeloMedicamentos(cdsMedicam, this);
    m_modeloMedicam->setSourceModel(mMedicam);
    // The model has to be set before ligaGrade, because setModel gives the view a new selection
    // model and ligaGrade connects to the one in place at that moment.
    grdMedicam->setModel(m_modeloMedicam);
    ligaGrade(grdMedicam, cdsMedicam, m_modeloMedicam);
    {
        auto* g = new QGridLayout(p);
        g->addWidget(rotulo(QStringLiteral("Tipo Rec.:"), cboxReceita, p), 0, 0);
        g->addWidget(cboxReceita, 0, 1, 1, 5);
        g->addWidget(rotulo(QStringLiteral("Medicam.:"), edtCodMedRec, p), 1, 0);
        g->addWidget(edtCodMedRec, 1, 1);
        auto* botoes = new QHBoxLayout;
        for (QWidget* b : {spbtnPesqMedRec1, spbtnPesqMedRec2, spbtnCriaMedicRec1, spbtnCriaMedicRec2}) botoes->addWidget(b);
        g->addLayout(botoes, 1, 2);
        g->addWidget(edtNomeMedRec, 1, 3, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Quant.:"), edtQtdMedic, p), 2, 0);
        g->addWidget(edtQtdMedic, 2, 1);
        g->addWidget(rotulo(QStringLiteral("Posologia:"), edtPosologia, p), 2, 2);
        g->addWidget(edtPosologia, 2, 3);
        g->addWidget(rotulo(QStringLiteral("Dias.:"), edtDias, p), 2, 4);
        g->addWidget(edtDias, 2, 5);
        g->addLayout(linhaDeBotoes({btnInclMedic, btnExclMedic, btnImprRec_Simpl, btnImprRec_Contr}), 3, 0, 1, 6);
        g->addWidget(grdMedicam, 4, 0, 1, 6);
    }

    connect(spbtnPesqTpRec, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqTpRecClick);
    connect(spbtnCriaTipoRec, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnCriaTipoRecClick);
    connect(btnInclReceita, &QPushButton::clicked, this, &TfrmConsultaMedica::btnInclReceitaClick);
    connect(btnExclReceita, &QPushButton::clicked, this, &TfrmConsultaMedica::btnExclReceitaClick);
    connect(btnDuplicaReceita, &QPushButton::clicked, this, &TfrmConsultaMedica::btnDuplicaReceitaClick);
    connect(btnCopiar, &QPushButton::clicked, this, &TfrmConsultaMedica::btnCopiarClick);
    connect(grdMedicDistrib, &QTableView::clicked, this, &TfrmConsultaMedica::grdMedicDistribCellClick);
    // activated fires when the user picks an item, not when code calls setCurrentIndex.
    // CarregaListaReceitas therefore calls cboxReceitaClick itself after selecting an item.
    connect(cboxReceita, qOverload<int>(&QComboBox::activated), this, &TfrmConsultaMedica::cboxReceitaClick);
    connect(spbtnPesqMedRec1, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqMedRec1Click);
    connect(spbtnPesqMedRec2, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqMedRec2Click);
    connect(spbtnCriaMedicRec1, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnCriaMedicRec1Click);
    connect(spbtnCriaMedicRec2, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnCriaMedicRec2Click);
    connect(btnInclMedic, &QPushButton::clicked, this, &TfrmConsultaMedica::btnInclMedicClick);
    connect(btnExclMedic, &QPushButton::clicked, this, &TfrmConsultaMedica::btnExclMedicClick);
    connect(grdMedicam, &QTableView::clicked, this, &TfrmConsultaMedica::grdMedicamCellClick);
    connect(btnImprRec_Simpl, &QPushButton::clicked, this, &TfrmConsultaMedica::btnImprRec_SimplClick);
    connect(btnImprRec_Contr, &QPushButton::clicked, this, &TfrmConsultaMedica::btnImprRec_ContrClick);
    // Hooked after btnCopiar has been created, since the handler enables or disables that button.
    cdsRecAnter->AfterOpen = [this](TClientDataSet&) { cdsRecAnterAfterOpen(); };
    // From here on the window's eventFilter sees the events of these fields before the fields do.
    for (QWidget* w : std::initializer_list<QWidget*>{edtTpRec, edtDtElab, edtDtRetir, edtValidade, edtQtdRec, edtCodMedRec})
        w->installEventFilter(this);
}

// ---------------------------------------------------------------- lookups and field checks

void TfrmConsultaMedica::edtTpRecExit()
{
    // Name and flag are cleared before the lookup, so an empty or unknown type leaves them blank.
    // btnInclReceitaClick relies on this: a blank name is its sign that the type does not exist.
    edtNomeRec->clear();
    edtControleEspec->clear();
    const QString tipo = edtTpRec->text().trimmed();
    if (tipo.isEmpty()) return;
    // A code that is not a number becomes 0 through codigoDe and is looked up as such, without a
    // separate error path.
    const auto l = Conexao()->select(QStringLiteral("select nome, controle_especial from tprecmedica where cod = ?"),
                                     {codigoDe(tipo)});
    if (l.isEmpty()) return;
    edtNomeRec->setText(l[0][0].toString());
    edtControleEspec->setText(l[0][1].toString());
}

// A cancelled search returns an empty code and leaves the fields as they were. After a choice the
// exit handler is called directly, because setting the text from code does not make the field lose
// focus.
void TfrmConsultaMedica::spbtnPesqTpRecClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Tipo de Receita"), QString(), 280);
    const QString c = p.Pesquisa(QStringLiteral("Tipo de Receita"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("Select cod, nome from tprecmedica order by nome"), false);
    if (c.isEmpty()) return;
    edtTpRec->setText(c);
    edtTpRecExit();
    edtDtElab->setFocus();
}

void TfrmConsultaMedica::spbtnCriaTipoRecClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmTpRecMedica"), 0, 0, 0); }

// Proposes the session date, but only when the field holds no digit; a date already typed, even a
// partial one, is kept.
void TfrmConsultaMedica::edtDtElabEnter()
{
    if (semData(edtDtElab)) edtDtElab->setText(dataSessao().toString(QStringLiteral("dd/MM/yyyy")));
}

// Returns false when the date is refused. The limit is seven days before the session date: with a
// session on 20/03, 13/03 is accepted and 12/03 is refused. An empty or incomplete date returns
// true here, and btnInclReceitaClick asks for it when the item is added.
bool TfrmConsultaMedica::edtDtElabExit()
{
    const QDate d = dataDe(edtDtElab);
    if (d.isValid() && d < dataSessao().addDays(-7)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Elaboração não pode ser anterior a hoje"), edtDtElab);
        return false;
    }
    return true;
}

// Proposes the text of the elaboration date as pickup date, so filling that field first saves
// typing. As there, existing digits are not overwritten.
void TfrmConsultaMedica::edtDtRetirEnter()
{
    if (semData(edtDtRetir)) edtDtRetir->setText(edtDtElab->text());
}

void TfrmConsultaMedica::edtValidadeEnter()
{
    if (edtValidade->text().trimmed().isEmpty()) edtValidade->setText(QStringLiteral("30"));
}

// Warns without blocking or changing the field. An empty field is left alone; a text that is not a
// number converts to 0 and gets the same warning as zero. 180 passes, 181 warns.
void TfrmConsultaMedica::edtValidadeExit()
{
    const QString t = edtValidade->text().trimmed();
    if (t.isEmpty()) return;
    const int n = t.toInt();
    if (n == 0 || n > 180) TFuncaoGeral::Mensagem(QStringLiteral("Validade da receita zerada ou maior 180 dias"));
}

void TfrmConsultaMedica::edtQtdRecEnter()
{
    if (edtQtdRec->text().trimmed().isEmpty()) edtQtdRec->setText(QStringLiteral("1"));
}

// Same pattern as the validity check: a warning and nothing more, with empty allowed. 12 passes,
// while 13, 0 and a text that is not a number warn. The stored quantity later sets how many
// prescriptions btnDuplicaReceitaClick makes.
void TfrmConsultaMedica::edtQtdRecExit()
{
    const QString t = edtQtdRec->text().trimmed();
    if (t.isEmpty()) return;
    const int n = t.toInt();
    if (n == 0 || n > 12) TFuncaoGeral::Mensagem(QStringLiteral("Quantidade de receitas zerada ou maior 12"));
}

// ---------------------------------------------------------------- prescriptions

void TfrmConsultaMedica::insereReceita(const QVariantList& v)
{
    // v: COD, TPRECEITA_COD, NOME, DTELAB, DTRETIR, OBSV, VALID, QTDREC, CONTROLE_ESPECIAL
    cdsReceita->Append();
    // The values are taken by position, so a caller must supply all nine in the order given above;
    // swapping two would fill the wrong columns without any error here.
    cdsReceita->SetValue(F_COD, v[0]);
    // The link to the consultation comes from the window's code field and not from the caller, so
    // new, duplicated and copied prescriptions alike belong to the consultation on screen.
    cdsReceita->SetValue(QStringLiteral("CONSULTA_COD"), codigoDe(edtCodCons->text()));
    cdsReceita->SetValue(QStringLiteral("TPRECEITA_COD"), v[1]);
    cdsReceita->SetValue(QStringLiteral("NOME"), v[2]);
    cdsReceita->SetValue(QStringLiteral("DTELAB"), v[3]);
    cdsReceita->SetValue(QStringLiteral("DTRETIR"), v[4]);
    cdsReceita->SetValue(QStringLiteral("OBSV"), v[5]);
    cdsReceita->SetValue(QStringLiteral("VALID"), v[6]);
    cdsReceita->SetValue(QStringLiteral("QTDREC"), v[7]);
    cdsReceita->SetValue(QStringLiteral("USUARIO_COD"), codigoDe(usuario()));
    cdsReceita->SetValue(QStringLiteral("CONTROLE_ESPECIAL"), v[8]);
    // Posting leaves the new record current and the combo box out of date, so each caller runs
    // CarregaListaReceitas after its last insertion.
    cdsReceita->Post();
}

// Adds the typed prescription after checking, in this order, the required codes, the type, both
// dates and duplicates. Missing attendance, doctor or type ends it without a message; the later
// checks tell the user what to correct.
void TfrmConsultaMedica::btnInclReceitaClick()
{
    if (edtCodFAA->text().trimmed().isEmpty() || edtCodDoutor->text().trimmed().isEmpty()
        || edtTpRec->text().trimmed().isEmpty())
        return;
    if (!cdsReceita->Active()) return;
    // The type is looked up again here so that name and control flag belong to the code now in the
    // field, whether or not its exit handler has run.
    edtTpRecExit();
    if (edtNomeRec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Receita não encontrado"), edtTpRec);
        return;
    }
    const QDate elab = dataDe(edtDtElab);
    if (!elab.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a Data de Elaboração"), edtDtElab);
        return;
    }
    const QDate retir = dataDe(edtDtRetir);
    if (!retir.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a Data de Retirada"), edtDtRetir);
        return;
    }
    const qint64 tipo = codigoDe(edtTpRec->text());
    // A prescription is a duplicate when both type and pickup date match: type 2 for 10/05 is
    // refused if already listed, yet type 2 for 10/06 or type 3 for 10/05 is accepted.
    const int cTipo = campo(cdsReceita, "TPRECEITA_COD"), cRet = campo(cdsReceita, "DTRETIR");
    for (int i = 0; i < cdsReceita->RecordCount(); ++i)
        if (cdsReceita->RowValue(i, cTipo).toLongLong() == tipo && cdsReceita->RowValue(i, cRet).toDate() == retir) {
            TFuncaoGeral::Mensagem(QStringLiteral("Receita ja existente nesta Data de Retirada"));
            return;
        }
    // The new code is drawn after all the checks, so a refused entry does not use one up. Notes,
    // validity, quantity and control flag are optional and go in as null when blank.
    insereReceita({TFuncaoGeral::ValorGenerator(QStringLiteral("ReceitaMed"), true), tipo, edtNomeRec->text(), elab,
                   retir, valorOuNulo(memObsvRec->toPlainText()), inteiroOuNulo(edtValidade->text()),
                   inteiroOuNulo(edtQtdRec->text()), valorOuNulo(edtControleEspec->text())});
    for (QLineEdit* e : {edtTpRec, edtNomeRec, edtControleEspec, edtDtElab, edtDtRetir, edtValidade, edtQtdRec}) e->clear();
    memObsvRec->clear();
    // Rebuilds the combo box, and with it the sort order. It ends on the first prescription of the
    // list, which need not be the one just added.
    CarregaListaReceitas();
    edtTpRec->setFocus();
}

// Deletes the current prescription together with its medicines. The question has "No" as its
// default button.
void TfrmConsultaMedica::btnExclReceitaClick()
{
    if (!cdsReceita->Active() || cdsReceita->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Excluir esta Receita ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // Kept before anything is deleted, because the medicines are matched by this code.
    const qint64 cod = cdsReceita->Value(F_COD).toLongLong();
    if (cdsMedicam->Active()) {
        // Settles a pending edit before rows are counted and removed.
        cdsMedicam->CheckBrowseMode();
        const int c = campo(cdsMedicam, "RECEITAMED_COD");
        // Goes from the last row to the first because a deletion moves the later rows up. If rows
        // 2 and 3 match, deleting 3 and then 2 works; going forward, the old row 3 would slide
        // into place 2 and be skipped. SetRecNo counts from 1, hence i + 1.
        for (int i = cdsMedicam->RecordCount() - 1; i >= 0; --i)
            if (cdsMedicam->RowValue(i, c).toLongLong() == cod) {
                cdsMedicam->SetRecNo(i + 1);
                cdsMedicam->Delete();
            }
    }
    // The loop moved only cdsMedicam, so cdsReceita still stands on the prescription the user
    // confirmed. Removing its medicines first leaves none pointing to a prescription that is gone.
    cdsReceita->Delete();
    CarregaListaReceitas();
}

// Splits a prescription with quantity n into n prescriptions of quantity 1, one for each pickup
// date. With QTDREC 3 and pickup on 10/01, the source keeps 10/01 and two more are added, each
// dated by MesSeguinte from the one before, with the same medicines.
void TfrmConsultaMedica::btnDuplicaReceitaClick()
{
    if (!cdsReceita->Active() || cdsReceita->IsEmpty() || !cdsMedicam->Active() || cdsMedicam->IsEmpty()) return;
    const QDate retirada = cdsReceita->Value(QStringLiteral("DTRETIR")).toDate();
    const int n = cdsReceita->Value(QStringLiteral("QTDREC")).toInt();
    // A null quantity reads as 0 and ends here like 1 does: there is nothing to split. A valid
    // pickup date is needed as the starting point for the later ones.
    if (!retirada.isValid() || n <= 1) return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(),
                         QStringLiteral("Confirma a inclusão de mais ") + QString::number(n - 1)
                             + QStringLiteral(" receita(s) ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // The duplicated prescription's medicines (by its code, so a second
    // prescription of the same type is not copied into the duplicates).
    const qint64 origem = cdsReceita->Value(F_COD).toLongLong();
    cdsMedicam->CheckBrowseMode();
    // The medicines are gathered before anything is appended, because the copies go into this same
    // dataset: appending changes its row count and its current record. The positions in each list
    // are used again as m[0] to m[6] below.
    QVector<QVariantList> geraRec;   // MEDIC_COD, EXTRA_COD, NOMEABR, POSO, QT, DIAS, TPSUBSTANCIA
    const int cRec = campo(cdsMedicam, "RECEITAMED_COD");
    for (int i = 0; i < cdsMedicam->RecordCount(); ++i) {
        if (cdsMedicam->RowValue(i, cRec).toLongLong() != origem) continue;
        QVariantList l;
        for (const char* f : {"MEDIC_COD", "EXTRA_COD", "NOMEABR", "POSO", "QT", "DIAS", "TPSUBSTANCIA"})
            l << cdsMedicam->RowValue(i, campo(cdsMedicam, f));
        geraRec << l;
    }
    // Read now because insereReceita appends to cdsReceita, after which the current record is the
    // new one and no longer the source.
    const QVariantList base = {cdsReceita->Value(QStringLiteral("TPRECEITA_COD")), cdsReceita->Value(QStringLiteral("NOME")),
                               cdsReceita->Value(QStringLiteral("DTELAB")), cdsReceita->Value(QStringLiteral("OBSV")),
                               cdsReceita->Value(QStringLiteral("VALID")),
                               cdsReceita->Value(QStringLiteral("CONTROLE_ESPECIAL"))};
    // The source drops to quantity 1 so that the total stays the same: one source plus n - 1
    // copies. It also keeps a second click on the same prescription from multiplying it again, as
    // the test n <= 1 then ends the method.
    cdsReceita->Edit();
    cdsReceita->SetValue(QStringLiteral("QTDREC"), 1);
    cdsReceita->Post();
    QDate data = retirada;
    for (int k = 1; k < n; ++k) {
        const qint64 cod = TFuncaoGeral::ValorGenerator(QStringLiteral("ReceitaMed"), true);
        // Each date is derived from the previous copy's date, not from the source's, so data must
        // live outside the loop.
        data = TFuncaoGeral::MesSeguinte(data);
        // A copy also has quantity 1, which means that it cannot be duplicated in turn.
        insereReceita({cod, base[0], base[1], base[2], data, base[3], base[4], 1, base[5]});
        for (const QVariantList& m : geraRec) {
            cdsMedicam->Append();
            cdsMedicam->SetValue(QStringLiteral("RECEITAMED_COD"), cod);
            cdsMedicam->SetValue(QStringLiteral("MEDIC_COD"), m[0]);
            cdsMedicam->SetValue(QStringLiteral("EXTRA_COD"), m[1]);
            cdsMedicam->SetValue(QStringLiteral("NOMEABR"), m[2]);
            cdsMedicam->SetValue(QStringLiteral("POSO"), m[3]);
            cdsMedicam->SetValue(QStringLiteral("QT"), m[4]);
            cdsMedicam->SetValue(QStringLiteral("DIAS"), m[5]);
            cdsMedicam->SetValue(QStringLiteral("TPSUBSTANCIA"), m[6]);
            cdsMedicam->SetValue(QStringLiteral("TPRECEITA_COD"), base[0]);
            // Duplicated rows carry 0 here and in MEDICO, unlike those from btnInclMedicClick,
            // which take the attendance and the doctor from the window.
            cdsMedicam->SetValue(QStringLiteral("CODAT"), 0);
            cdsMedicam->SetValue(QStringLiteral("MEDICO"), 0);
            cdsMedicam->SetValue(QStringLiteral("MED"), 0);
            cdsMedicam->Post();
        }
    }
    CarregaListaReceitas();
}

// Copies the selected earlier prescription and its medicines into the current consultation under a
// new code. Elaboration date, pickup date, notes and validity are those of the earlier one; the
// quantity is always 1, whatever it was there.
void TfrmConsultaMedica::btnCopiarClick()
{
    if (!cdsRecAnter->Active() || cdsRecAnter->IsEmpty() || !cdsReceita->Active()) return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(),
                         QStringLiteral("Confirma a inclusão da receita selecionada de ")
                             + textoData(cdsRecAnter->Value(QStringLiteral("DTELAB"))) + QStringLiteral("  ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    const qint64 cod = TFuncaoGeral::ValorGenerator(QStringLiteral("ReceitaMed"), true);
    const QVariant tipo = cdsRecAnter->Value(QStringLiteral("TPRECEITA_COD"));
    // cdsRecAnter does not bring the control flag, so it is read from the type. The C1 limit in
    // btnInclMedicClick needs it when medicines are added to the copy later.
    const QVariant controle = Conexao()->selectValue(QStringLiteral("select controle_especial from tprecmedica where cod = ?"),
                                                     {tipo});
    insereReceita({cod, tipo, cdsRecAnter->Value(QStringLiteral("NOME")), cdsRecAnter->Value(QStringLiteral("DTELAB")),
                   cdsRecAnter->Value(QStringLiteral("DTRETIR")), cdsRecAnter->Value(QStringLiteral("OBSV")),
                   cdsRecAnter->Value(QStringLiteral("VALID")), 1, controle});
    // Reopened for the selected prescription, so the rows copied belong to it even if the grid of
    // medicines was last loaded for another one.
    reabre(cdsMedicAnter, cdsRecAnter->Value(F_COD));
    const bool extra = temMedicExtra();
    for (int i = 0; i < cdsMedicAnter->RecordCount(); ++i) {
        // Reads a column of row i by name without moving the current record of cdsMedicAnter.
        const auto v = [&](const char* f) { return cdsMedicAnter->RowValue(i, campo(cdsMedicAnter, f)); };
        cdsMedicam->Append();
        cdsMedicam->SetValue(QStringLiteral("RECEITAMED_COD"), cod);
        cdsMedicam->SetValue(QStringLiteral("MEDIC_COD"), v("MEDIC_COD"));
        cdsMedicam->SetValue(QStringLiteral("EXTRA_COD"), v("EXTRA_COD"));
        cdsMedicam->SetValue(QStringLiteral("NOMEABR"), v("NOMEABR"));
        cdsMedicam->SetValue(QStringLiteral("POSO"), v("POSO"));
        cdsMedicam->SetValue(QStringLiteral("QT"), v("QT"));
        cdsMedicam->SetValue(QStringLiteral("DIAS"), v("DIAS"));
        cdsMedicam->SetValue(QStringLiteral("TPRECEITA_COD"), tipo);
        // The substance list belongs to the medic register, so it is copied for a medicine of that
        // register and left unset for one from medic_extra. MEDIC_COD 15 with no EXTRA_COD keeps
        // its "C1" and counts towards the limit; a row with EXTRA_COD 8 does not.
        if (!v("MEDIC_COD").isNull() && (!extra || v("EXTRA_COD").isNull()))
            cdsMedicam->SetValue(QStringLiteral("TPSUBSTANCIA"), v("TPSUBSTANCIA"));
        cdsMedicam->SetValue(QStringLiteral("CODAT"), 0);
        cdsMedicam->SetValue(QStringLiteral("MEDICO"), 0);
        cdsMedicam->SetValue(QStringLiteral("MED"), 0);
        cdsMedicam->Post();
    }
    CarregaListaReceitas();
}

void TfrmConsultaMedica::grdMedicDistribCellClick()
{
    // Without an earlier prescription the query still runs, with -1 as the code, so that medicines
    // of a previously shown prescription do not stay in the grid.
    reabre(cdsMedicAnter, cdsRecAnter->Active() && !cdsRecAnter->IsEmpty() ? cdsRecAnter->Value(F_COD) : QVariant(-1));
}

void TfrmConsultaMedica::cdsRecAnterAfterOpen() { btnCopiar->setEnabled(cdsRecAnter->RecordCount() > 0); }

// Reloads the earlier prescriptions for the patient and consultation on screen. Opening triggers
// cdsRecAnterAfterOpen, which sets the copy button, and the last call then loads the medicines of
// the current row.
void TfrmConsultaMedica::CarregaReceitasAnteriores()
{
    cdsRecAnter->Close();
    // The order follows the two question marks of the SQL in montaReceitas: the patient, then the
    // consultation to exclude.
    cdsRecAnter->SetParams({Paciente(), codigoDe(edtCodCons->text())});
    cdsRecAnter->Open();
    grdMedicDistribCellClick();
}

// Rebuilds the combo box of the medicines page from cdsReceita. cboxRecAux runs parallel to it:
// the code at position i belongs to the item at position i, so both are cleared and filled
// together. Insertion, deletion, duplication and copying all end here.
void TfrmConsultaMedica::CarregaListaReceitas()
{
    cboxReceita->clear();
    cboxRecAux.clear();
    if (!cdsReceita->Active()) {
        m_modeloMedicam->Filtra(QVariant());
        return;
    }
    // Sorting comes before filling, so that prescriptions of one type stand together in the list,
    // ordered by pickup date.
    cdsReceita->SortBy(QStringLiteral("NOME;DTRETIR"));
    for (int i = 0; i < cdsReceita->RecordCount(); ++i) {
        // The pickup date is part of the label because monthly duplicates share the same name and
        // could not be told apart without it.
        cboxReceita->addItem(cdsReceita->RowValue(i, campo(cdsReceita, "NOME")).toString()
                             + QStringLiteral("  Retirada.: ")
                             + textoData(cdsReceita->RowValue(i, campo(cdsReceita, "DTRETIR"))));
        cboxRecAux << cdsReceita->RowValue(i, campo(cdsReceita, "COD")).toString();
    }
    // QComboBox selects the first item by itself when one is added to an empty box. Resetting to
    // -1 forces a deliberate choice, and btnInclMedicClick refuses to add a medicine without one.
    cboxReceita->setCurrentIndex(-1);
    m_modeloMedicam->Filtra(QVariant());
    // A single prescription leaves nothing to choose, so it is selected at once. The handler is
    // called by hand because setCurrentIndex does not emit activated.
    if (cboxRecAux.size() == 1) {
        cboxReceita->setCurrentIndex(0);
        cboxReceitaClick();
    }
    if (cdsReceita->RecordCount() > 0) cdsReceita->First();
}

// Shows the medicines of the item selected in the combo box. An index outside cboxRecAux, such as
// -1, gives a null code and therefore an empty grid.
void TfrmConsultaMedica::mostraMedicamentosDaReceita()
{
    const int i = cboxReceita->currentIndex();
    const QVariant cod = i >= 0 && i < cboxRecAux.size() ? QVariant(cboxRecAux[i].toLongLong()) : QVariant();
    m_modeloMedicam->Filtra(cod);
    // The current medicine is one of the prescription shown.
    if (!cod.isNull() && cdsMedicam->Active() && cdsMedicam->State() == TDataSetState::dsBrowse) {
        // Runs only in browse state, so that moving the record does not disturb a row being
        // edited. It stops at the first match; if the prescription has no medicines, the current
        // record stays where it was.
        const int c = campo(cdsMedicam, "RECEITAMED_COD");
        for (int r = 0; r < cdsMedicam->RecordCount(); ++r)
            if (cdsMedicam->RowValue(r, c).toLongLong() == cod.toLongLong()) {
                cdsMedicam->SetRecNo(r + 1);
                break;
            }
    }
}

// Besides filtering the medicines, the choice moves cdsReceita to the same prescription, so the
// buttons of the other page then act on it as well.
void TfrmConsultaMedica::cboxReceitaClick()
{
    const int i = cboxReceita->currentIndex();
    if (i < 0 || i >= cboxRecAux.size()) return;
    mostraMedicamentosDaReceita();
    if (!cdsReceita->Locate(F_COD, cboxRecAux[i].toLongLong())) TFuncaoGeral::Mensagem(QStringLiteral("Receita não localizada"));
}

// ---------------------------------------------------------------- medicines

void TfrmConsultaMedica::edtCodMedRecExit()
{
    // Cleared first for the same reason as in edtTpRecExit: an empty, non-numeric or unknown code
    // leaves the name blank, which btnInclMedicClick takes as "not found".
    edtNomeMedRec->clear();
    edtTpSubstMedic->clear();
    const QString cod = edtCodMedRec->text().trimmed();
    if (cod.isEmpty()) return;
    bool ok = false;
    const qint64 n = cod.toLongLong(&ok);
    if (!ok) return;
    QVector<QVariantList> l;
    // The same number can exist in both registers, so the code alone is not enough:
    // OrigemMedicamento says where to look, "X" for medic_extra and anything else for medic.
    if (OrigemMedicamento == QLatin1String("X")) {
        if (!temMedicExtra()) return;
        // The second column keeps the shape of the other query, so the reading of l[0][1] below
        // works for both registers.
        l = Conexao()->select(QStringLiteral("select nome, cast('' as varchar(2)) from medic_extra where cod = ?"), {n});
    } else {
        l = Conexao()->select(QStringLiteral("select nomeabr, tpsubstancia from medic where cod = ?"), {n});
    }
    if (l.isEmpty()) return;
    edtNomeMedRec->setText(l[0][0].toString());
    edtTpSubstMedic->setText(l[0][1].toString());
}

void TfrmConsultaMedica::spbtnPesqMedRec1Click()
{
    // Set as soon as the button is clicked, so it holds even if the search is cancelled: codes
    // typed from then on are looked up in medic.
    OrigemMedicamento = QStringLiteral("M");
    // A left join, so that a medicine without stock is still offered; its sum is null and coalesce
    // shows it as 0.
    QString estoque = QStringLiteral("left join estmed e on e.cod = m.cod");
    // The warehouse condition is added to the join and not to the where clause, so medicines
    // without stock there stay in the list. With 5 units in warehouse 1 and 7 in warehouse 2 the
    // search shows 12; restricted to warehouse 1 it shows 5.
    if (valorConfig(QStringLiteral("Medic_F2_Almox")) == QLatin1String("S"))
        estoque += QStringLiteral(" and e.almo = ") + QString::number(codigoDe(dmConexao ? dmConexao->CodigoAlmoxarifado : QString()));
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Medicamento"), QString(), 260);
    p.AdicionaColuna(QStringLiteral("Quant"), QStringLiteral("Quant"), QStringLiteral("D"), 50);
    const QString c = p.Pesquisa(QStringLiteral("Medicamentos"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("select m.cod, m.nome, coalesce(sum(e.qt), 0) quant from medic m %1 "
                                                "where m.vacina = 0 group by m.nome, m.cod order by m.nome")
                                     .arg(estoque),
                                 false);
    if (c.isEmpty()) return;
    edtCodMedRec->setText(c);
    edtCodMedRecExit();
    btnInclMedic->setFocus();
}

void TfrmConsultaMedica::spbtnPesqMedRec2Click()
{
    // Directs later lookups to medic_extra, until the other search button sets the origin back.
    OrigemMedicamento = QStringLiteral("X");
    if (!temMedicExtra()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Medicamento"), QString(), 260);
    const QString c = p.Pesquisa(QStringLiteral("Medicamentos"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral(" Select x.cod, x.nome  from medic_extra x  order by 2"), false);
    if (c.isEmpty()) return;
    edtCodMedRec->setText(c);
    edtCodMedRecExit();
    btnInclMedic->setFocus();
}

void TfrmConsultaMedica::spbtnCriaMedicRec1Click() { TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), 0, 0, 0); }
void TfrmConsultaMedica::spbtnCriaMedicRec2Click() { TFuncaoConfig::AbreForm(QStringLiteral("frmMedic_Extra"), 0, 0, 0); }

// Adds the typed medicine to the prescription chosen in the combo box. It checks the required
// codes, the choice, the medicine, the allergy and the C1 limit before it touches cdsMedicam with
// Append, so a refusal leaves no half-filled row behind.
void TfrmConsultaMedica::btnInclMedicClick()
{
    if (edtCodFAA->text().trimmed().isEmpty() || edtCodDoutor->text().trimmed().isEmpty()
        || edtCodMedRec->text().trimmed().isEmpty())
        return;
    const int escolhida = cboxReceita->currentIndex();
    if (escolhida < 0 || escolhida >= cboxRecAux.size()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione uma Receita"), cboxReceita);
        return;
    }
    // Looked up again because the code or its origin may have changed since the last lookup; name
    // and substance list must belong to what is stored below.
    edtCodMedRecExit();
    if (edtNomeMedRec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não encontrado"), edtCodMedRec);
        return;
    }
    const bool sus = OrigemMedicamento != QLatin1String("X");
    const qint64 medicamento = codigoDe(edtCodMedRec->text());
    // The check takes a code of the medic register, so it is skipped for medic_extra, whose
    // numbers mean other medicines. A true result ends the insertion and returns the focus to the
    // code.
    if (sus && TFuncaoLocal::PacienteAlergico(QString::number(Paciente()), QString::number(medicamento))) {
        edtCodMedRec->setFocus();
        return;
    }
    const qint64 receita = cboxRecAux[escolhida].toLongLong();
    // More than a check: it makes the chosen prescription current in cdsReceita, and
    // CONTROLE_ESPECIAL and TPRECEITA_COD are read from that record further down.
    if (!cdsReceita->Locate(F_COD, receita)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Receita não encontrada"), cboxReceita);
        return;
    }
    // At most 3 medicines of list C1 on a special-control prescription; only
    // the medicines of this prescription count.
    cdsMedicam->CheckBrowseMode();
    const int cRec = campo(cdsMedicam, "RECEITAMED_COD"), cSub = campo(cdsMedicam, "TPSUBSTANCIA");
    // Counted afresh on each insertion, so rows deleted, copied or duplicated in the meantime are
    // taken into account.
    m_c1Contados = 0;
    bool temMedicamentos = false;
    for (int i = 0; i < cdsMedicam->RecordCount(); ++i)
        if (cdsMedicam->RowValue(i, cRec).toLongLong() == receita) {
            temMedicamentos = true;
            // Blanks and letter case are ignored, so "c1 " counts too. A null substance reads as
            // an empty text and does not.
            if (cdsMedicam->RowValue(i, cSub).toString().trimmed().toUpper() == QLatin1String("C1")) ++m_c1Contados;
        }
    // The limit needs all of this together: a medicine of the medic register, a prescription
    // flagged "S", a new medicine of list C1 and three already there. With two counted the third
    // goes in; with three the fourth is refused. A medicine of another list can still be added.
    if (sus && temMedicamentos && cdsReceita->Value(QStringLiteral("CONTROLE_ESPECIAL")).toString() == QLatin1String("S")
        && edtTpSubstMedic->text().trimmed().toUpper() == QLatin1String("C1") && m_c1Contados >= 3) {
        TFuncaoGeral::Mensagem(
            QStringLiteral("Não é permitido inserir mais de 3 medicamentos do tipo C1 em receitas de controle especial."),
            edtCodMedRec);
        return;
    }
    cdsMedicam->Append();
    cdsMedicam->SetValue(QStringLiteral("RECEITAMED_COD"), receita);
    // The code goes into one of the two columns and the other is left unset. This is how a row
    // shows its register later, for instance when btnCopiarClick decides whether to copy the
    // substance list.
    cdsMedicam->SetValue(sus ? QStringLiteral("MEDIC_COD") : QStringLiteral("EXTRA_COD"), medicamento);
    cdsMedicam->SetValue(QStringLiteral("NOMEABR"), edtNomeMedRec->text());
    cdsMedicam->SetValue(QStringLiteral("POSO"), valorOuNulo(edtPosologia->text()));
    cdsMedicam->SetValue(QStringLiteral("QT"), inteiroOuNulo(edtQtdMedic->text()));
    cdsMedicam->SetValue(QStringLiteral("DIAS"), inteiroOuNulo(edtDias->text()));
    cdsMedicam->SetValue(QStringLiteral("TPRECEITA_COD"), cdsReceita->Value(QStringLiteral("TPRECEITA_COD")));
    cdsMedicam->SetValue(QStringLiteral("CODAT"), codigoDe(edtCodFAA->text()));
    cdsMedicam->SetValue(QStringLiteral("MEDICO"), codigoDe(edtCodDoutor->text()));
    cdsMedicam->SetValue(QStringLiteral("MED"), 0);
    cdsMedicam->SetValue(QStringLiteral("TPSUBSTANCIA"), valorOuNulo(edtTpSubstMedic->text()));
    cdsMedicam->Post();
    // Applies the filter again after Post, when the dataset is back in browse state. The current
    // medicine becomes the first one of the prescription, not necessarily the one just added.
    mostraMedicamentosDaReceita();
    // The choice in the combo box is kept, so several medicines can be entered one after another
    // for the same prescription.
    for (QLineEdit* e : {edtCodMedRec, edtNomeMedRec, edtTpSubstMedic, edtQtdMedic, edtPosologia, edtDias}) e->clear();
    edtCodMedRec->setFocus();
}

void TfrmConsultaMedica::btnExclMedicClick()
{
    // The proxy's row count is tested, not the dataset's: cdsMedicam may hold medicines of other
    // prescriptions while the grid shows none to delete.
    if (!cdsMedicam->Active() || m_modeloMedicam->rowCount() == 0) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Excluir este Medicamento ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // Without a selected row the first visible one is taken; the row count test above guarantees
    // that it exists. mapToSource turns the grid row into a dataset row: if the filter shows
    // source rows 3 and 5, the second grid row is source row 5, record number 6.
    const QModelIndex atual = grdMedicam->currentIndex();
    const int linha = atual.isValid() ? m_modeloMedicam->mapToSource(atual).row()
                                      : m_modeloMedicam->mapToSource(m_modeloMedicam->index(0, 0)).row();
    if (linha < 0) return;
    cdsMedicam->CheckBrowseMode();
    // The record is set explicitly, so the row deleted is the one found above even if the
    // dataset's current record was elsewhere.
    cdsMedicam->SetRecNo(linha + 1);
    cdsMedicam->Delete();
}

// Shows the prescription code of the clicked medicine as a hint on both print buttons. It can read
// the current record because ligaGrade has moved cdsMedicam when the grid's current row changed.
void TfrmConsultaMedica::grdMedicamCellClick()
{
    if (!cdsMedicam->Active() || cdsMedicam->IsEmpty()) return;
    const QString dica = cdsMedicam->FieldByName(QStringLiteral("RECEITAMED_COD"))->AsString();
    btnImprRec_Simpl->setToolTip(dica);
    btnImprRec_Contr->setToolTip(dica);
}

// The tabs "Procedimentos" and "Equipes" of the professional register.
#include "UServidor.h"

#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds the tab in three steps: widgets, layout, connections. The tab page, cdsProcedimentos and
// dsProcedimentos must exist beforehand, because the grid and the recordChanged connection use
// them straight away.
void TfrmServidor::montaAbaProcedimentos()
{
    QWidget* t = tabProcedimentos;
    cbAtivProced = componente<QComboBox>(t, "cbAtivProced");
    edtProced = componente<QLineEdit>(t, "edtProced");
    // The limit also cuts text set by code, so a procedure code that comes from the search or from
    // a grid row is held to ten characters too.
    edtProced->setMaxLength(10);
    edtProced->setMaximumWidth(100);
    edtNomeProced = Territorio::campoNome(t, "edtNomeProced", QStringLiteral("Nome do Procedimento"));
    edtServico = componente<QLineEdit>(t, "edtServico");
    edtServico->setMaximumWidth(60);
    edtNomeServico = Territorio::campoNome(t, "edtNomeServico", QStringLiteral("Descrição do Serviço"));
    edtClassif = componente<QLineEdit>(t, "edtClassif");
    edtClassif->setMaximumWidth(60);
    edtNomeClassif = Territorio::campoNome(t, "edtNomeClassif", QStringLiteral("Descrição da Classificação"));
    chkAutomatico = botao<QCheckBox>(t, "chkAutomatico", QStringLiteral("Procedimento gravado Automaticamente"));
    btnMaisProced = botao<QPushButton>(t, "btnMaisProced", QStringLiteral("Item &+"));
    btnMenosProced = botao<QPushButton>(t, "btnMenosProced", QStringLiteral("Item &-"));
    // The two lists pair up by position, field name first and column title second. A column added
    // to or removed from one needs the same change at the same place in the other.
    grdProced = Territorio::grade(t, "grdProced", cdsProcedimentos, dsProcedimentos,
                                  {QStringLiteral("AUTOM"), QStringLiteral("UNID"), QStringLiteral("ESPEC"), QStringLiteral("CBO"),
                                   QStringLiteral("PROCED"), QStringLiteral("NOMEPROC"), QStringLiteral("ID_SERVICO"),
                                   QStringLiteral("DESCSERV"), QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("DESCCLASSIF")},
                                  {QStringLiteral("Aut."), QStringLiteral("Unid"), QStringLiteral("Espec."), QStringLiteral("CBO"),
                                   QStringLiteral("Procedimento"), QStringLiteral("Descrição Procedimento"),
                                   QStringLiteral("ID Serviço"), QStringLiteral("Desc. Serviço"), QStringLiteral("ID Classif."),
                                   QStringLiteral("Descr. Classif.")});
    lblNomeProcedCompleto = new QLabel(t);
    lblNomeProcedCompleto->setObjectName(QStringLiteral("lblNomeProcedCompleto"));
    lblNomeProcedCompleto->setWordWrap(true);
    auto* g = new QGridLayout;
    // Lays out one form row: the label goes in column 0, while the main field and its companions
    // share a horizontal box in column 1. Row 4, for example, has an empty title and puts the
    // check box and both item buttons side by side.
    const auto linha = [&](int l, const QString& titulo, QWidget* e, std::initializer_list<QWidget*> resto) {
        g->addWidget(rotulo(titulo, e, t), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        for (QWidget* w : resto) h->addWidget(w);
        g->addLayout(h, l, 1);
    };
    linha(0, QStringLiteral("Unidade/Espec:"), cbAtivProced, {});
    linha(1, QStringLiteral("Proced.Padrão:"), edtProced, {edtNomeProced});
    linha(2, QStringLiteral("Serviço Padrão:"), edtServico, {edtNomeServico});
    linha(3, QStringLiteral("Classif. Padrão:"), edtClassif, {edtNomeClassif});
    linha(4, QString(), chkAutomatico, {btnMaisProced, btnMenosProced});
    auto* v = new QVBoxLayout(t);
    v->addLayout(g);
    // The stretch factor of 1 gives the grid the spare height; the form above and the label below
    // keep their natural size.
    v->addWidget(grdProced, 1);
    v->addWidget(lblNomeProcedCompleto);
    // These three edits report to the form's event filter, and no signal of theirs is connected
    // here. An edit that needs the same enter, leave or search handling has to be added to this
    // list.
    for (QWidget* w : std::initializer_list<QWidget*>{edtProced, edtServico, edtClassif}) w->installEventFilter(this);
    connect(btnMaisProced, &QPushButton::clicked, this, &TfrmServidor::btnMaisProcedClick);
    connect(btnMenosProced, &QPushButton::clicked, this, &TfrmServidor::btnMenosProcedClick);
    connect(grdProced, &QTableView::doubleClicked, this, &TfrmServidor::grdProcedDblClick);
    // Repeats the procedure name of the current record in a word-wrapped label, so long names can
    // be read in full. The dataset state is tested before the field is read; a closed or empty
    // dataset blanks the label.
    connect(cdsProcedimentos, &TClientDataSet::recordChanged, this, [this] {
        lblNomeProcedCompleto->setText(cdsProcedimentos->Active() && !cdsProcedimentos->IsEmpty()
                                           ? cdsProcedimentos->FieldByName(QStringLiteral("NOMEPROC"))->AsString()
                                           : QString());
    });
}

void TfrmServidor::montaAbaEquipes()
{
    QWidget* t = tabEquipes;
    cbUnidEquipe = componente<QComboBox>(t, "cbUnidEquipe");
    cbEquipe = componente<QComboBox>(t, "cbEquipe");
    chkPadrao = botao<QCheckBox>(t, "chkPadrao", QStringLiteral("Padrão"));
    chkPadrao->setToolTip(QStringLiteral("Preencher automaticamente os atendimentos do profissional\r\ncom esta equipe nesta unidade"));
    // The box starts hidden, yet btnMaisEquipeClick still reads its state: while it stays
    // unchecked, new rows get PADRAO "N" and the check for a second default team is skipped.
    chkPadrao->setVisible(false);
    btnMaisEquipe = botao<QPushButton>(t, "btnMaisEquipe", QStringLiteral("Item &+"));
    btnMenosEquipe = botao<QPushButton>(t, "btnMenosEquipe", QStringLiteral("Item &-"));
    grdEquipes = Territorio::grade(t, "grdEquipes", cdsEquipes, dsEquipes,
                                   {QStringLiteral("EQUIPE"), QStringLiteral("TIPOEQUIPE"), QStringLiteral("ATIVOTXT"),
                                    QStringLiteral("UPS")},
                                   {QStringLiteral("Equipe"), QStringLiteral("Tipo Equipe"), QStringLiteral("Ativo"),
                                    QStringLiteral("UPS")});
    auto* h = new QHBoxLayout;
    h->addWidget(rotulo(QStringLiteral("Unidade:"), cbUnidEquipe, t));
    h->addWidget(cbUnidEquipe, 1);
    h->addWidget(rotulo(QStringLiteral("Equipe:"), cbEquipe, t));
    h->addWidget(cbEquipe, 1);
    h->addWidget(chkPadrao);
    h->addWidget(btnMaisEquipe);
    h->addWidget(btnMenosEquipe);
    auto* v = new QVBoxLayout(t);
    v->addLayout(h);
    v->addWidget(grdEquipes, 1);
    cbUnidEquipe->installEventFilter(this);
    // The activated signal fires only when the user picks an item, not on setCurrentIndex. Code
    // that selects a unit itself must therefore call cbUnidEquipeChange, as grdEquipesDblClick
    // does.
    connect(cbUnidEquipe, &QComboBox::activated, this, &TfrmServidor::cbUnidEquipeChange);
    connect(btnMaisEquipe, &QPushButton::clicked, this, &TfrmServidor::btnMaisEquipeClick);
    connect(btnMenosEquipe, &QPushButton::clicked, this, &TfrmServidor::btnMenosEquipeClick);
    connect(grdEquipes, &QTableView::doubleClicked, this, &TfrmServidor::grdEquipesDblClick);
    // Compares the page widget instead of a fixed index, so the test still holds if tabs are
    // reordered. With no current tab the index is -1, widget returns null and nothing is loaded.
    connect(pgcAbas, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcAbas->widget(i) == tabEquipes) tabEquipesShow();
    });
}

// ---------------------------------------------------------------- procedures

void TfrmServidor::limpaProcedimento()
{
    // Returns the entry fields to the state for a new item. The unit/specialty combo is left
    // alone, so several procedures can be entered in a row for the same activity.
    for (QLineEdit* e : {edtProced, edtNomeProced, edtServico, edtNomeServico, edtClassif, edtNomeClassif}) e->clear();
    chkAutomatico->setChecked(false);
    // Zero means that no row is being edited. Resetting it and enabling the grid go together: they
    // undo the two things grdProcedDblClick set when it loaded a row.
    m_procedEmEdicao = 0;
    grdProced->setEnabled(true);
}

// The latest competence of the services and classifications table.
int TfrmServidor::competenciaServicos() const
{
    // The query runs on every call. With an empty table max yields null, which toInt turns into 0.
    return dmConexao->SQLConexao.selectValue(QStringLiteral("select max(COMPETENCIA) from PROCEDNOVO_SERV_CLAS")).toInt();
}

// Lets the user pick a procedure from a list that depends on the CBO of the chosen activity. When
// the setting is "S" the whole of PROCEDNOVO is offered; otherwise the list holds active
// procedures without any CBO link plus those linked to this CBO.
void TfrmServidor::PesquisaProcedimento()
{
    if (cbAtivProced->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Unidade/Especialidade do profissional não preenchido!"), cbAtivProced);
        return;
    }
    // Each combo item carries a string list: unit at 0, specialty at 1, CBO at 2. An item with
    // {"12", "7", "X"} thus gives "X" here. Using value instead of an index yields an empty string
    // if the entry is absent.
    const QString cbo = cbAtivProced->currentData().toStringList().value(2);
    edtProced->setToolTip(cbo);
    QString sql;
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("CruzaBPA_CBO"), QStringLiteral("F")) == QLatin1String("S"))
        sql = QStringLiteral("select Codigo, Nome, Complex from PROCEDNOVO order by Nome");
    else
        sql = QStringLiteral("select Codigo, Nome, Complex from PROCEDNOVO P where (P.Ativo = 'S' and not exists (select 1 from "
                             "PROCEDNOVO_CBO C where C.PROCED_COD = P.Codigo)) or exists (select 1 from PROCEDNOVO_CBO C "
                             "where C.PROCED_COD = P.Codigo and C.COD_CBO = ")
            + TFuncaoGeral::TextoSQL(cbo) + QStringLiteral(") order by Nome");
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Procedimento"), QString(), 600);
    p->AdicionaColuna(QStringLiteral("Complex"), QStringLiteral("Complexidade"), QString(), 170);
    const QString c = p->Pesquisa(QStringLiteral("Procedimento"), QStringLiteral("Codigo"), QStringLiteral("Nome"), sql, false);
    // An empty result leaves the fields as they were.
    if (c.isEmpty()) return;
    edtProced->setText(c);
    // Setting the text does not make the edit lose focus, so the lookup of the name is run by
    // hand.
    edtProcedExit();
    edtServico->setFocus(Qt::OtherFocusReason);
}

// Resolves the typed code to its name, then checks it against the chosen activity. The name is
// cleared first so that an unknown code ends with a blank name, which btnMaisProcedClick refuses.
void TfrmServidor::edtProcedExit()
{
    edtNomeProced->clear();
    const QString proc = edtProced->text().trimmed();
    if (proc.isEmpty()) return;
    const QString nome = dmConexao->SQLConexao.selectValue(QStringLiteral("select NOME from PROCEDNOVO where CODIGO = ?"), {proc}).toString();
    edtNomeProced->setText(nome);
    // Without a chosen activity there is no CBO or unit to check against, so the name is shown and
    // the checks are skipped.
    if (nome.isEmpty() || cbAtivProced->currentIndex() < 0) return;
    const QStringList ativ = cbAtivProced->currentData().toStringList();
    // The complexity check for the unit runs only once the CBO check has passed; a refusal sends
    // the focus back to the code.
    if (TFuncaoLocal::ValidaCBOProcedimento(ativ.value(2), proc, QString(), false))
        TFuncaoLocal::VerificaComplexidade(ativ.value(0).toInt(), proc);
    else
        edtProced->setFocus(Qt::OtherFocusReason);
}

// Prepares the service for the current procedure. The classification is cleared as well because it
// depends on the service. Without a procedure the fields keep their content.
void TfrmServidor::EntraServico()
{
    const QString proc = edtProced->text().trimmed();
    if (proc.isEmpty()) return;
    for (QLineEdit* e : {edtServico, edtNomeServico, edtClassif, edtNomeClassif}) e->clear();
    // Only active services linked to the procedure in the latest competence count. The distinct
    // matters: one service with three classifications has three rows but must count as a single
    // choice.
    const auto l = dmConexao->SQLConexao.select(
        QStringLiteral("select distinct R.ID_SERVICO from PROCEDNOVO_SERV_CLAS R inner join SERVICO S on S.ID = R.ID_SERVICO "
                       "where R.ID_PROCEDNOVO = ? and R.COMPETENCIA = ? and S.ATIVO = 'S'"),
        {proc, competenciaServicos()});
    // A single match is filled in and the focus moves on to the classification. With none or
    // several, the choice is left to the user.
    if (l.size() == 1) {
        edtServico->setText(l[0][0].toString().trimmed());
        edtServicoExit();
        edtClassif->setFocus(Qt::OtherFocusReason);
    } else {
        edtServico->selectAll();
    }
}

// Overwrites the description on each call, so it does not keep the text of an earlier code.
void TfrmServidor::edtServicoExit()
{
    edtNomeServico->setText(
        dmConexao->SQLConexao.selectValue(QStringLiteral("select DESCRICAO from SERVICO where ID = ?"), {edtServico->text().trimmed()})
            .toString());
}

// Does for the classification what EntraServico does for the service, one level down: the pair of
// procedure and service in the latest competence must lead to exactly one classification for it to
// be filled in.
void TfrmServidor::EntraClassificacao()
{
    const QString serv = edtServico->text().trimmed();
    if (serv.isEmpty()) return;
    edtClassif->clear();
    edtNomeClassif->clear();
    const auto l = dmConexao->SQLConexao.select(
        QStringLiteral("select distinct ID_CLASSIFICACAO from PROCEDNOVO_SERV_CLAS where ID_PROCEDNOVO = ? and ID_SERVICO = ? "
                       "and COMPETENCIA = ?"),
        {edtProced->text().trimmed(), serv, competenciaServicos()});
    if (l.size() == 1) {
        edtClassif->setText(l[0][0].toString().trimmed());
        edtClassifExit();
        chkAutomatico->setFocus(Qt::OtherFocusReason);
    } else {
        edtClassif->selectAll();
    }
}

// A classification is looked up together with its service, so edtServico must already hold its
// final code when this runs.
void TfrmServidor::edtClassifExit()
{
    edtNomeClassif->setText(dmConexao->SQLConexao
                                .selectValue(QStringLiteral("select DESCRICAO from SERVICO_CLASSIFICACAO where ID_SERVICO = ? "
                                                            "and ID_CLASSIFICACAO = ?"),
                                             {edtServico->text().trimmed(), edtClassif->text().trimmed()})
                                .toString());
}

void TfrmServidor::PesquisaServico()
{
    if (edtProced->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento não selecionado."), edtProced);
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    // The parameter fills the "?" of the query below, so it has to be set before Pesquisa is
    // called.
    p->Parametros = {edtProced->text().trimmed()};
    p->AdicionaColuna(QStringLiteral("ID_SERVICO"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Serviço"), QString(), 580);
    // The link table also has rows by competence and classification, so distinct keeps a service
    // from being listed several times.
    const QString c = p->Pesquisa(
        QStringLiteral("Serviços"), QStringLiteral("ID_SERVICO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("select distinct R.ID_SERVICO, S.DESCRICAO from PROCEDNOVO_SERV_CLAS R inner join SERVICO S on "
                       "S.ID = R.ID_SERVICO where S.ATIVO = 'S' and R.ID_PROCEDNOVO = ? order by R.ID_SERVICO"),
        false);
    if (c.isEmpty()) return;
    edtServico->setText(c.trimmed());
    edtServicoExit();
    edtClassif->setFocus(Qt::OtherFocusReason);
}

void TfrmServidor::PesquisaClassificacao()
{
    if (edtServico->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Serviço não selecionado."), edtServico);
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    // The values follow the order of the two "?" in the query: procedure first, then service.
    p->Parametros = {edtProced->text().trimmed(), edtServico->text().trimmed()};
    p->AdicionaColuna(QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Classificação"), QString(), 580);
    const QString c = p->Pesquisa(
        QStringLiteral("Classificação"), QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("select distinct R.ID_CLASSIFICACAO, SC.DESCRICAO from PROCEDNOVO_SERV_CLAS R inner join "
                       "SERVICO_CLASSIFICACAO SC on SC.ID_SERVICO = R.ID_SERVICO and SC.ID_CLASSIFICACAO = R.ID_CLASSIFICACAO "
                       "where R.ID_PROCEDNOVO = ? and R.ID_SERVICO = ? order by R.ID_CLASSIFICACAO"),
        false);
    if (c.isEmpty()) return;
    edtClassif->setText(c.trimmed());
    edtClassifExit();
    chkAutomatico->setFocus(Qt::OtherFocusReason);
}

// Confirms the entry fields, either as a new row or as a change to the row loaded by
// grdProcedDblClick; m_procedEmEdicao decides which. No SQL is run here: the result stays in
// cdsProcedimentos with a STATUS mark.
void TfrmServidor::btnMaisProcedClick()
{
    if (SomenteLeitura || !cdsServidor->Active()) return;
    if (cbAtivProced->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione uma Unidade/Especialidade!"), cbAtivProced);
        return;
    }
    // Tests the name, not the code, since edtProcedExit fills it only for a code found in
    // PROCEDNOVO. A typed but unknown code is stopped here.
    if (edtNomeProced->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite um Procedimento!"), edtProced);
        return;
    }
    const QStringList ativ = cbAtivProced->currentData().toStringList();
    const qint64 unid = ativ.value(0).toLongLong();
    const qint64 esp = ativ.value(1).toLongLong();
    const QString proc = edtProced->text().trimmed();
    // Column positions are looked up once, so the loop can read rows by number without moving the
    // current record.
    const int iCod = cdsProcedimentos->FieldByName(QStringLiteral("COD"))->Index();
    const int iU = cdsProcedimentos->FieldByName(QStringLiteral("UNID"))->Index();
    const int iE = cdsProcedimentos->FieldByName(QStringLiteral("ESPEC"))->Index();
    const int iP = cdsProcedimentos->FieldByName(QStringLiteral("PROCED"))->Index();
    for (int r = 0; r < cdsProcedimentos->RecordCount(); ++r) {
        // The row under edit is left out of the comparison. Otherwise, changing only the service
        // of the row with COD 5 would report that row as its own duplicate.
        if (m_procedEmEdicao != 0 && cdsProcedimentos->RowValue(r, iCod).toLongLong() == m_procedEmEdicao) continue;
        // Unit, specialty and procedure form the key. With 12, 7 and "A1" already listed, a second
        // "A1" for 12 and 7 is refused even if its service or classification differs. Trimming
        // ignores padding in the stored code.
        if (cdsProcedimentos->RowValue(r, iU).toLongLong() == unid && cdsProcedimentos->RowValue(r, iE).toLongLong() == esp
            && cdsProcedimentos->RowValue(r, iP).toString().trimmed() == proc) {
            TFuncaoGeral::Mensagem(QStringLiteral("Procedimento JÁ existente para esta Especialidade !"));
            return;
        }
    }
    if (m_procedEmEdicao != 0) {
        if (!cdsProcedimentos->Locate(QStringLiteral("COD"), m_procedEmEdicao))
            TFuncaoGeral::Mensagem(QStringLiteral("Procedimento não localizada"));
        cdsProcedimentos->Edit();
        // Replaces the "Ret" that the double click put on the row.
        cdsProcedimentos->SetValue(QStringLiteral("STATUS"), QStringLiteral("Alt"));
    } else {
        cdsProcedimentos->Append();
        cdsProcedimentos->SetValue(QStringLiteral("STATUS"), QStringLiteral("Ins"));
        // The key must not be 0, because m_procedEmEdicao takes its value from COD and reads 0 as
        // "no edit".
        cdsProcedimentos->SetValue(QStringLiteral("COD"), ChaveNovaLista(cdsProcedimentos));
    }
    cdsProcedimentos->SetValue(QStringLiteral("MED"), codigoProfissional());
    cdsProcedimentos->SetValue(QStringLiteral("ESPEC"), esp);
    cdsProcedimentos->SetValue(QStringLiteral("UNID"), unid);
    cdsProcedimentos->SetValue(QStringLiteral("CBO"), ativ.value(2));
    cdsProcedimentos->SetValue(QStringLiteral("PROCED"), proc);
    cdsProcedimentos->SetValue(QStringLiteral("NOMEPROC"), edtNomeProced->text());
    // Turns a blank code into a null value, so that no empty string is stored for a missing
    // service or classification.
    const auto texto = [](QLineEdit* e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed()); };
    cdsProcedimentos->SetValue(QStringLiteral("ID_SERVICO"), texto(edtServico));
    cdsProcedimentos->SetValue(QStringLiteral("DESCSERV"), edtNomeServico->text());
    cdsProcedimentos->SetValue(QStringLiteral("ID_CLASSIFICACAO"), texto(edtClassif));
    cdsProcedimentos->SetValue(QStringLiteral("DESCCLASSIF"), edtNomeClassif->text());
    cdsProcedimentos->SetValue(QStringLiteral("AUTOM"), chkAutomatico->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    cdsProcedimentos->Post();
    // Must come after Post, since it empties the fields the row was filled from. It also ends the
    // edit and unlocks the grid.
    limpaProcedimento();
    edtProced->setFocus(Qt::OtherFocusReason);
    editaProfissional();
}

// Loads the chosen row into the entry fields for editing. The row stays in the dataset, marked,
// until btnMaisProcedClick writes the new values over it.
void TfrmServidor::grdProcedDblClick()
{
    if (SomenteLeitura || !Ativo() || cdsProcedimentos->IsEmpty()) return;
    const QModelIndex i = grdProced->currentIndex();
    // Model rows count from 0 and record numbers from 1, so grid row 0 is record 1.
    if (i.isValid()) cdsProcedimentos->SetRecNo(i.row() + 1);
    const auto f = [this](const char* c) { return cdsProcedimentos->FieldByName(QLatin1String(c)); };
    edtProced->setText(f("PROCED")->AsString().trimmed());
    edtNomeProced->setText(f("NOMEPROC")->AsString());
    edtServico->setText(f("ID_SERVICO")->AsString().trimmed());
    edtNomeServico->setText(f("DESCSERV")->AsString());
    edtClassif->setText(f("ID_CLASSIFICACAO")->AsString().trimmed());
    edtNomeClassif->setText(f("DESCCLASSIF")->AsString());
    for (int k = 0; k < cbAtivProced->count(); ++k) {
        const QStringList a = cbAtivProced->itemData(k).toStringList();
        // All three parts have to match, because the same unit can appear in the combo with
        // different specialties or CBOs.
        if (a.value(0) == f("UNID")->AsString() && a.value(1) == f("ESPEC")->AsString() && a.value(2) == f("CBO")->AsString()) {
            cbAtivProced->setCurrentIndex(k);
            break;
        }
    }
    chkAutomatico->setChecked(f("AUTOM")->AsString() == QLatin1String("S"));
    m_procedEmEdicao = f("COD")->AsLargeInt();
    cdsProcedimentos->Edit();
    cdsProcedimentos->SetValue(QStringLiteral("STATUS"), QStringLiteral("Ret"));
    cdsProcedimentos->Post();
    // Locks the grid so that no other row can be double-clicked while this one is being edited;
    // limpaProcedimento unlocks it.
    grdProced->setEnabled(false);
}

void TfrmServidor::btnMenosProcedClick()
{
    // Removal is refused during an edit, since btnMaisProcedClick still has to find the loaded row
    // by its COD.
    if (SomenteLeitura || !Ativo() || cdsProcedimentos->IsEmpty() || m_procedEmEdicao != 0) return;
    const QModelIndex i = grdProced->currentIndex();
    // Without a selected cell the current record is used. The row is counted from 0, so record 3
    // becomes row 2.
    excluiLinha(cdsProcedimentos, i.isValid() ? i.row() : cdsProcedimentos->RecNo() - 1);
    editaProfissional();
}

// ---------------------------------------------------------------- teams

void TfrmServidor::carregaUnidadesEquipe()
{
    // Fills the unit combo from the activities in cdsAtividades, so only units where the
    // professional has an activity are offered.
    cbUnidEquipe->clear();
    QStringList codigos;
    const int iU = cdsAtividades->FieldByName(QStringLiteral("UNID"))->Index();
    for (int r = 0; r < cdsAtividades->RecordCount(); ++r) {
        const QString u = cdsAtividades->RowValue(r, iU).toString();
        // Several activities may share a unit: rows with 12, 12 and 30 give the list 12, 30.
        if (!codigos.contains(u)) codigos << u;
    }
    if (codigos.isEmpty()) return;
    // The codes travel as one comma-separated string, such as "12,30", in a single parameter that
    // F_RETORNA_LISTA turns into rows. This keeps the SQL text the same for any number of units.
    const auto l = dmConexao->SQLConexao.select(
        QStringLiteral("select U.COD, U.NFAN from UPS U where U.COD in (select OUT_INT from F_RETORNA_LISTA(?)) order by U.COD"),
        {codigos.join(QLatin1Char(','))});
    for (const auto& r : l) cbUnidEquipe->addItem(r[0].toString() + QStringLiteral(" - ") + r[1].toString(), r[0]);
    // Qt selects the first item added to an empty combo. Resetting to -1 forces a deliberate
    // choice, which btnMaisEquipeClick checks for.
    cbUnidEquipe->setCurrentIndex(-1);
}

// Runs each time the tab is shown, so activities changed meanwhile on another tab are reflected.
// The teams are emptied because no unit is selected after the reload.
void TfrmServidor::tabEquipesShow()
{
    chkPadrao->setChecked(false);
    carregaUnidadesEquipe();
    cbEquipe->clear();
}

// Lists the active teams of the selected unit, or none when no unit is selected. The left join
// keeps teams without a type.
void TfrmServidor::cbUnidEquipeChange()
{
    cbEquipe->clear();
    if (cbUnidEquipe->currentIndex() < 0) return;
    const auto l = dmConexao->SQLConexao.select(
        QStringLiteral("select E.COD, E.COD_INE, E.DESCRICAO, TN.NOME from EQUIPE E left join TAB_NOME TN on TN.SEQ = "
                       "E.COD_TIPO_EQUIPE where E.UNIDADE = ? and E.ATIVO = 'S' order by E.DESCRICAO"),
        {cbUnidEquipe->currentData()});
    // The text joins COD_INE, description and type, for example "123 - Azul / T", while the item
    // data holds the team's COD, which is what gets stored and searched for.
    for (const auto& r : l)
        cbEquipe->addItem(r[1].toString().trimmed() + QStringLiteral(" - ") + r[2].toString().trimmed() + QStringLiteral(" / ")
                              + r[3].toString().trimmed(),
                          r[0]);
    cbEquipe->setCurrentIndex(-1);
}

void TfrmServidor::btnMaisEquipeClick()
{
    if (SomenteLeitura || !cdsServidor->Active()) return;
    if (cbEquipe->currentIndex() < 0 || cbUnidEquipe->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a Unidade e a equipe"));
        return;
    }
    const qint64 equipe = cbEquipe->currentData().toLongLong();
    const qint64 unidade = cbUnidEquipe->currentData().toLongLong();
    const int iE = cdsEquipes->FieldByName(QStringLiteral("CODEQUIPE"))->Index();
    const int iU = cdsEquipes->FieldByName(QStringLiteral("UNIDADE"))->Index();
    const int iP = cdsEquipes->FieldByName(QStringLiteral("PADRAO"))->Index();
    // Refuses the same team twice in the same unit, and a second default in one unit. If unit 12
    // already has a row with PADRAO "S", another checked team is rejected for 12 but accepted for
    // 30.
    for (int r = 0; r < cdsEquipes->RecordCount(); ++r) {
        if (cdsEquipes->RowValue(r, iE).toLongLong() == equipe && cdsEquipes->RowValue(r, iU).toLongLong() == unidade) {
            TFuncaoGeral::Mensagem(QStringLiteral("Equipe já cadastrada para o profissional"));
            return;
        }
        if (chkPadrao->isChecked() && cdsEquipes->RowValue(r, iU).toLongLong() == unidade
            && cdsEquipes->RowValue(r, iP).toString() == QLatin1String("S")) {
            TFuncaoGeral::Mensagem(QStringLiteral("Já existe uma equipe marcada como padrão nesta unidade"));
            return;
        }
    }
    // Builds the grid text: "123 -  Azul" with a COD_INE, just "Azul" without one. The coalesce
    // calls keep a null part from making the whole concatenation null.
    const auto l = dmConexao->SQLConexao.select(
        QStringLiteral("select trim(case when coalesce(trim(E.COD_INE), '') <> '' then trim(E.COD_INE) || ' -  ' else '' end || "
                       "coalesce(trim(E.DESCRICAO), '')), TN.NOME from EQUIPE E left join TAB_NOME TN on TN.SEQ = "
                       "E.COD_TIPO_EQUIPE where E.COD = ?"),
        {equipe});
    cdsEquipes->Append();
    cdsEquipes->SetValue(QStringLiteral("CODEQUIPE"), equipe);
    cdsEquipes->SetValue(QStringLiteral("CODFUNC"), codigoProfissional());
    cdsEquipes->SetValue(QStringLiteral("PADRAO"), chkPadrao->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    cdsEquipes->SetValue(QStringLiteral("UNIDADE"), unidade);
    cdsEquipes->SetValue(QStringLiteral("UPS"), cbUnidEquipe->currentText());
    // If the team is not found, the row is still added, with its two descriptive columns unset.
    if (!l.isEmpty()) {
        cdsEquipes->SetValue(QStringLiteral("EQUIPE"), l[0][0]);
        cdsEquipes->SetValue(QStringLiteral("TIPOEQUIPE"), l[0][1]);
    }
    // Can be set without asking the database, as cbEquipe was filled with active teams only.
    cdsEquipes->SetValue(QStringLiteral("ATIVOEQUIPE"), QStringLiteral("S"));
    cdsEquipes->SetValue(QStringLiteral("ATIVOTXT"), QStringLiteral("SIM"));
    cdsEquipes->Post();
    editaProfissional();
    cdsServidor->SetValue(QStringLiteral("DTALT"), QDateTime::currentDateTime());
    // Ends a pending change begun by grdEquipesDblClick, which disables this button.
    btnMenosEquipe->setEnabled(true);
    // Deselecting by code does not fire activated, so the team list is cleared separately.
    cbUnidEquipe->setCurrentIndex(-1);
    cbEquipe->clear();
}

void TfrmServidor::btnMenosEquipeClick()
{
    if (SomenteLeitura || cdsEquipes->IsEmpty()) return;
    // "No" is the default button, so pressing Enter by reflex does not delete the row.
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    const QModelIndex i = grdEquipes->currentIndex();
    excluiLinha(cdsEquipes, i.isValid() ? i.row() : cdsEquipes->RecNo() - 1);
    editaProfissional();
    cdsServidor->SetValue(QStringLiteral("DTALT"), QDateTime::currentDateTime());
}

// Changes a team by taking its row out of the list and putting its unit and team into the combos;
// btnMaisEquipeClick then adds it back as a new row. Unlike procedures, no key of the edited row
// is kept.
void TfrmServidor::grdEquipesDblClick()
{
    // A disabled remove button means that a row has already been taken out; a further double click
    // would take out another one.
    if (SomenteLeitura || cdsEquipes->IsEmpty() || !btnMenosEquipe->isEnabled()) return;
    const QModelIndex i = grdEquipes->currentIndex();
    const int linha = i.isValid() ? i.row() : cdsEquipes->RecNo() - 1;
    cdsEquipes->SetRecNo(linha + 1);
    if (cdsEquipes->FieldByName(QStringLiteral("ATIVOEQUIPE"))->AsString() != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido alterar equipe desativada"));
        return;
    }
    // The units are normally loaded when the tab is shown; this covers an empty combo.
    if (cbUnidEquipe->count() == 0) carregaUnidadesEquipe();
    // A unit no longer among the activities gives -1, which leaves the team combo empty, so the
    // team search also gives -1 and the method stops before removing anything.
    cbUnidEquipe->setCurrentIndex(cbUnidEquipe->findData(cdsEquipes->FieldByName(QStringLiteral("UNIDADE"))->Value()));
    cbUnidEquipeChange();
    cbEquipe->setCurrentIndex(cbEquipe->findData(cdsEquipes->FieldByName(QStringLiteral("CODEQUIPE"))->Value()));
    if (cbEquipe->currentIndex() < 0) return;
    btnMenosEquipe->setEnabled(false);
    // Comes last because the combos are filled from this very record; removing it earlier would
    // make the fields read from another row.
    excluiLinha(cdsEquipes, linha);
    editaProfissional();
    // Stamps the professional's own record after editaProfissional, as adding and removing a team
    // do, so a change in the team list also updates DTALT.
    cdsServidor->SetValue(QStringLiteral("DTALT"), QDateTime::currentDateTime());
}

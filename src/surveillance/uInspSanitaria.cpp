/*
 * Records sanitary inspections: a header row held in cdsInspecao and a grid of questions answered
 * with one of three marks. The grid is not bound to a dataset, so its pending answers live in the
 * cells, with a changed flag on column 0 of each question. AposMover fills the grid when the
 * inspection changes, grdAvaliacaoDblClick toggles marks, and SalvaPendencias checks both sources
 * before Aplica writes them in one transaction. m_codigoGrade remembers which inspection the grid
 * shows, and setting it to -2 forces the next AposMover to read the answers again.
 */
#include "uInspSanitaria.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_CLASSE(TfrmInspSanitaria);

namespace {
const QString kTabela = QStringLiteral("VSINSPECAO");
const QString kChave = QStringLiteral("COD");
const int kItem = Qt::UserRole;            // the item's code, on column 0
const int kAlterado = Qt::UserRole + 1;    // the row was changed, on column 0
// The index is the grid column, so the order here has to match the column headers. Index 0 is a
// filler for the question column. The same texts are stored in the database and compared when
// reading, so changing one would orphan stored answers.
const QStringList kRespostas{QString(), QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("NA")};
const QString kMarca = QStringLiteral("X");

QTableWidgetItem* celula(const QString& texto)
{
    auto* i = new QTableWidgetItem(texto);
    // Without the editable flag a cell cannot be typed into, which leaves grdAvaliacaoDblClick as
    // the way to change an answer.
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}
} // namespace

TfrmInspSanitaria::TfrmInspSanitaria(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsInspecao"), QStringLiteral("COD"), QStringLiteral("ESTAB"))
{
    setObjectName(QStringLiteral("frmInspSanitaria"));
    setWindowTitle(QStringLiteral("Inspeção Sanitária"));
    cdsInspecao = cdsCadastro;
    cdsInspecao->CommandText = QStringLiteral("Select * from VSINSPECAO order by cod");
    // The base was given ESTAB as its name field, so its name edit holds the establishment's code
    // here; the name itself goes to edtNomeEstab.
    dbedtEstab = dbedtNome;
    dbedtEstab->setObjectName(QStringLiteral("dbedtEstab"));
    dbedtEstab->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtEstab, 9);
    lblNome->setText(QStringLiteral("Estabelecimento:"));
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setMaxLength(10);
    dbedtData->setMaximumWidth(100);
    spbtnPesqEstab = botao<QToolButton>(this, "spbtnPesqEstab", QStringLiteral("..."));
    spbtnPesqEstab->setAccessibleName(QStringLiteral("Pesquisar estabelecimento"));
    spbtnCriaEstab = botao<QToolButton>(this, "spbtnCriaEstab", QStringLiteral("+"));
    spbtnCriaEstab->setAccessibleName(QStringLiteral("Incluir estabelecimento"));
    for (QToolButton* b : {spbtnPesqEstab, spbtnCriaEstab}) b->setFocusPolicy(Qt::NoFocus);
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    edtNomeEstab->setReadOnly(true);
    edtNomeEstab->setFocusPolicy(Qt::NoFocus);
    // Taking the widgets out of the grid does not delete them. It frees row 1 for the date, and
    // they are placed again on row 2.
    gradeCampos->removeWidget(lblNome);
    gradeCampos->removeWidget(dbedtNome);
    gradeCampos->addWidget(rotulo(QStringLiteral("Data:"), dbedtData, this), 1, 0);
    gradeCampos->addWidget(dbedtData, 1, 1);
    gradeCampos->addWidget(lblNome, 2, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtEstab, spbtnPesqEstab, spbtnCriaEstab, edtNomeEstab}) h->addWidget(w);
    gradeCampos->addLayout(h, 2, 1);
    auto* grp = new QGroupBox(QStringLiteral("Avaliação"), this);
    grdAvaliacao = componente<QTableWidget>(grp, "grdAvaliacao");
    grdAvaliacao->setAccessibleName(grp->title());
    grdAvaliacao->setColumnCount(4);
    grdAvaliacao->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("NA")});
    grdAvaliacao->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) grdAvaliacao->setColumnWidth(c, 40);
    grdAvaliacao->setWordWrap(true);
    grdAvaliacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAvaliacao->setMinimumSize(560, 260);
    auto* lg = new QVBoxLayout(grp);
    lg->addWidget(grdAvaliacao);
    // The cast relies on the base form's top layout being a QVBoxLayout; changing that layout type
    // would break this line.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, grp);
    setTabOrder(dbedtData, dbedtEstab);
    setTabOrder(dbedtEstab, grdAvaliacao);
    setTabOrder(grdAvaliacao, btnGravar);

    // The base constructor was told about COD and ESTAB, so the date needs its own binding.
    DataBinding::bindEdit(dbedtData, cdsInspecao, QStringLiteral("DATA"));
    dbedtEstab->installEventFilter(this);
    connect(grdAvaliacao, &QTableWidget::cellDoubleClicked, this, &TfrmInspSanitaria::grdAvaliacaoDblClick);
    // Space answers the current cell as a double click does.
    grdAvaliacao->installEventFilter(this);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmInspSanitaria::spbtnPesqEstabClick);
    connect(spbtnCriaEstab, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
}

bool TfrmInspSanitaria::eventFilter(QObject* watched, QEvent* event)
{
    // Handled keys return true and go no further, so Space does not also reach the table's own key
    // handling. Leaving the establishment field refreshes the name but lets the event continue to
    // the edit.
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == dbedtEstab && Vigilancia::TeclaBotoes(k, spbtnPesqEstab, spbtnCriaEstab)) return true;
        if (watched == grdAvaliacao && k == Qt::Key_Space) {
            grdAvaliacaoDblClick(grdAvaliacao->currentRow(), grdAvaliacao->currentColumn());
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == dbedtEstab && SaidaReal(event)) {
        dbedtEstabExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void TfrmInspSanitaria::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    for (QPushButton* b : {btnGravar, btnExcluir, btnCancelar}) b->setVisible(!SomenteLeitura);
}

// A new inspection is dated by the session's date.
void TfrmInspSanitaria::IniciaRegistro()
{
    if (!cdsInspecao->Active()) return;
    cdsInspecao->Append();
    cdsInspecao->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    // Today's date is used when there is no data module or its session date is not valid.
    cdsInspecao->SetValue(QStringLiteral("DATA"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
    // Has to follow the setting of the key, because it reads COD to decide whether the grid
    // belongs to this inspection.
    AposMover();
    FocaControle(dbedtData);
}

// The answers typed stay while the same inspection is on screen (a refused save keeps them).
void TfrmInspSanitaria::AposMover()
{
    dbedtEstabExit();
    const QString texto = cdsInspecao->Active() && !cdsInspecao->IsEmpty() ? cdsInspecao->FieldByName(kChave)->AsString() : QString();
    const qint64 codigo = texto.isEmpty() ? -1 : texto.toLongLong();
    // With changed answers on screen for inspection 7, another call for 7 leaves them alone, while
    // a move to 8 reloads the grid. With no changed row a reload loses nothing, so it is done even
    // for the same code.
    if (codigo != m_codigoGrade || !HaMarcados()) PreencheGrade();
}

void TfrmInspSanitaria::dbedtEstabExit()
{
    edtNomeEstab->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nfantasia from estab where cod = ?"), dbedtEstab->text()));
}

void TfrmInspSanitaria::PreencheGrade()
{
    grdAvaliacao->clearContents();
    grdAvaliacao->setRowCount(0);
    const QString texto = cdsInspecao->Active() && !cdsInspecao->IsEmpty() ? cdsInspecao->FieldByName(kChave)->AsString() : QString();
    // Set before the queries run. If they fail, the grid is left without rows, so HaMarcados is
    // false and the next AposMover tries again. The value -1 stands for no record.
    m_codigoGrade = texto.isEmpty() ? -1 : texto.toLongLong();
    if (texto.isEmpty()) return;
    QVector<QVariantList> itens, respostas;
    try {
        itens = dmConexao->SQLConexao.select(
            QStringLiteral("select r.cod,r.codestr,r.descricao,r.vscabroteiro,r.codestr1 from vsroteiro r order by r.vscabroteiro,r.codestr1"));
        // A new inspection has no stored answers.
        if (cdsInspecao->State() != TDataSetState::dsInsert)
            respostas = dmConexao->SQLConexao.select(QStringLiteral("select vsroteiro,estado from vsinspecao2 where vsinspecao = ?"),
                                                     {m_codigoGrade});
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return;
    }
    QHash<qint64, QString> estado;
    // The stored text is trimmed so that trailing padding does not stop it from matching an entry
    // of kRespostas.
    for (const QVariantList& r : respostas) estado.insert(r.value(0).toLongLong(), r.value(1).toString().trimmed());
    // With no questions the grid still gets one row, but that row has no cells. This is why other
    // methods test column 0 for null before using it.
    grdAvaliacao->setRowCount(std::max<int>(1, int(itens.size())));
    for (int i = 0; i < itens.size(); ++i) {
        const QString item = itens[i].value(1).toString() + QLatin1Char('-') + itens[i].value(2).toString();
        auto* c0 = celula(item);
        c0->setData(kItem, itens[i].value(0).toLongLong());
        c0->setData(kAlterado, false);
        grdAvaliacao->setItem(i, 0, c0);
        const QString resposta = estado.value(itens[i].value(0).toLongLong());
        // A question without a stored answer yields an empty text, which matches none of the three
        // columns, so the row stays unmarked.
        for (int c = 1; c < 4; ++c) grdAvaliacao->setItem(i, c, celula(resposta == kRespostas[c] ? kMarca : QString()));
        // Allows 20 pixels for each estimated line of 54 characters. A text of 60 gives 1.11 + 0.5
        // = 1.61, which rounds to 2 lines and 40 pixels; one of 30 gives 1.06, so 1 line and 20
        // pixels.
        grdAvaliacao->setRowHeight(i, 20 * int(std::nearbyint(item.size() / 54.0 + 0.5)));
    }
}

void TfrmInspSanitaria::grdAvaliacaoDblClick(int linha, int coluna)
{
    if (SomenteLeitura || coluna < 1 || coluna > 3 || linha < 0) return;
    QTableWidgetItem* c0 = grdAvaliacao->item(linha, 0);
    if (!c0 || !c0->data(kItem).isValid()) return;
    // The old mark is read before the row is cleared, so a second double click on the same cell
    // removes the answer, while one on another column moves it. At most one mark per row results.
    const bool tinha = grdAvaliacao->item(linha, coluna) && grdAvaliacao->item(linha, coluna)->text() == kMarca;
    for (int c = 1; c < 4; ++c) grdAvaliacao->item(linha, c)->setText(QString());
    if (!tinha) grdAvaliacao->item(linha, coluna)->setText(kMarca);
    // The row counts as changed even if it ends up as it began. A cleared row has to be flagged
    // too, or its stored answer would not be deleted on saving.
    c0->setData(kAlterado, true);
}

bool TfrmInspSanitaria::HaMarcados() const
{
    // Looks at the changed flag and not at the marks, so answers loaded from the database do not
    // count and a cleared one does.
    for (int i = 0; i < grdAvaliacao->rowCount(); ++i)
        if (const QTableWidgetItem* c0 = grdAvaliacao->item(i, 0); c0 && c0->data(kAlterado).toBool()) return true;
    return false;
}

bool TfrmInspSanitaria::SalvaPendencias(bool Pergunta)
{
    if (!cdsInspecao->Active() || SomenteLeitura) return true;
    const bool marcados = HaMarcados();
    // Grid answers do not put the dataset in edit state, so both have to be checked before
    // deciding that there is nothing to save.
    if (!TFuncaoGeral::EmEdicao(cdsInspecao) && !marcados) return true;
    // A new inspection with neither establishment nor answers is dropped without a question. The
    // date is not considered, because IniciaRegistro fills it in.
    if (cdsInspecao->State() == TDataSetState::dsInsert && !marcados
        && cdsInspecao->FieldByName(QStringLiteral("ESTAB"))->AsString().trimmed().isEmpty()) {
        cdsInspecao->Cancel();
        return true;
    }
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Salvar alterações ?"), mbYes | mbNo) != mbYes) {
        cdsInspecao->Cancel();
        // The refused answers are still flagged in the grid. No record gives -2 in AposMover, so
        // the mismatch makes it reload instead of keeping them.
        m_codigoGrade = -2;
        return true;
    }
    if (cdsInspecao->FieldByName(QStringLiteral("ESTAB"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento não informado"), dbedtEstab);
        return false;
    }
    if (!marcados) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum item de avaliação selecionado"), grdAvaliacao);
        return false;
    }
    // Ends the header's open edit so that its values are in the changes gravaComRespostas applies.
    cdsInspecao->CheckBrowseMode();
    return Aplica();
}

// The inspection and its answers in one transaction; a new inspection whose
// code another workstation took meanwhile takes the next free one.
bool TfrmInspSanitaria::gravaComRespostas()
{
    // Keeps the code of the first attempt, so that the user can be told if the record was saved
    // under another one.
    qint64 primeira = -1;
    // Each key collision uses one of ten attempts; when they run out the method returns false and
    // the record stays unsaved.
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        const qint64 codigo = cdsInspecao->FieldByName(kChave)->AsLargeInt();
        if (primeira < 0) primeira = codigo;
        const bool novo = cdsInspecao->UpdateStatus() == TUpdateStatus::usInserted;
        // Declared outside the try block because it is committed after the database transaction. A
        // failed attempt does not reach that commit, so the dataset's changes are not settled
        // before the database has accepted them.
        TPendingApply pendente;
        try {
            auto tr = dmConexao->SQLConexao.startTransaction();
            // The header goes first, so a taken code shows up before any answer is written under
            // it.
            pendente.Apply(*tr, {cdsInspecao});
            for (int i = 0; i < grdAvaliacao->rowCount(); ++i) {
                const QTableWidgetItem* c0 = grdAvaliacao->item(i, 0);
                if (!c0 || !c0->data(kAlterado).toBool()) continue;
                const qint64 item = c0->data(kItem).toLongLong();
                QString resposta;
                for (int c = 1; c < 4; ++c)
                    if (grdAvaliacao->item(i, c)->text() == kMarca) resposta = kRespostas[c];
                // An unmarked row deletes its stored answer. Otherwise the update is tried first
                // and its row count decides: 0 means the question had no answer yet, so one is
                // inserted. Going from nothing to Sim inserts, and later from Sim to Não updates.
                if (resposta.isEmpty()) {
                    tr->execute(QStringLiteral("delete from vsinspecao2 where vsroteiro = ? and vsinspecao = ?"), {item, codigo});
                } else if (tr->execute(QStringLiteral("update vsinspecao2 set estado = ? where vsroteiro = ? and vsinspecao = ?"),
                                       {resposta, item, codigo})
                           == 0) {
                    tr->execute(QStringLiteral("insert into vsinspecao2(vsinspecao,vsroteiro,estado) values(?, ?, ?)"),
                                {codigo, item, resposta});
                }
            }
            tr->commit();
        } catch (const DbError& e) {
            // A new code is tried only for a new record and only when the inspection's own primary
            // key collided. Another violation, such as one raised by the answers, would not be
            // cured by a new code and is reported.
            if (novo && e.isUniqueViolation() && e.constraintName.compare(QStringLiteral("PK_VSINSPECAO"), Qt::CaseInsensitive) == 0) {
                // The new code is posted to the local record and the next pass reads it from
                // there, for the header and the answers alike. If 41 was taken and 42 is free,
                // both are written with 42.
                cdsInspecao->Edit();
                cdsInspecao->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
                cdsInspecao->Post();
                continue;
            }
            Vigilancia::ErroAoGravar(e, QStringLiteral("VSINSPECAO"));
            return false;
        }
        pendente.Commit();
        if (codigo != primeira)
            TFuncaoGeral::Mensagem(QStringLiteral("O código ") + QString::number(primeira)
                                   + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                                   + QString::number(codigo) + QLatin1Char('.'));
        // Makes the next AposMover reload the grid, which also clears the changed flags of the
        // rows just saved.
        m_codigoGrade = -2;
        return true;
    }
    return false;
}

bool TfrmInspSanitaria::Aplica()
{
    if (m_excluindo) {
        // Cleared before the SQL runs, so that a failed deletion does not turn the next save into
        // another deletion.
        m_excluindo = false;
        try {
            auto tr = dmConexao->SQLConexao.startTransaction();
            // The answers are deleted before the inspection they refer to, in the same
            // transaction, so a failure does not leave one without the other.
            tr->execute(QStringLiteral("delete from vsinspecao2 where vsinspecao = ?"), {m_codigoExcluir});
            tr->execute(QStringLiteral("delete from vsinspecao where cod = ?"), {m_codigoExcluir});
            tr->commit();
        } catch (const DbError& e) {
            Vigilancia::ErroAoGravar(e, QStringLiteral("VSINSPECAO"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
            return false;
        }
        // The row was deleted by direct SQL, so the dataset's logged changes are merged as done
        // and not sent to the database again.
        cdsInspecao->MergeChangeLog();
        return true;
    }
    return gravaComRespostas();
}

bool TfrmInspSanitaria::ConfirmaExclusao()
{
    m_excluindo =
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Excluir"), QStringLiteral("Excluir este registro ?"), mbYes | mbNo) == mbYes;
    // The code is copied while the record is still current; Aplica deletes by this copy and does
    // not depend on where the cursor is by then.
    m_codigoExcluir = cdsInspecao->FieldByName(kChave)->AsLargeInt();
    return m_excluindo;
}

QString TfrmInspSanitaria::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 220);
    const QString c = p->Pesquisa(QStringLiteral("Inspeção Sanitária"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select v.cod, v.Data, e.nfantasia as Nome from estab e inner join vsinspecao v on "
                                                 " v.estab = e.cod  order by e.nfantasia, v.data"),
                                  false);
    // Focus moves to the date when an inspection was picked; an abandoned search leaves it where
    // it was.
    if (!c.isEmpty()) FocaControle(dbedtData);
    return c;
}

void TfrmInspSanitaria::spbtnPesqEstabClick()
{
    if (SomenteLeitura || !cdsInspecao->Active()) return;
    TfrmPesqEstabelec pesquisa(this);
    const QString codigo = pesquisa.Pesquisa();
    if (codigo.isEmpty()) return;
    // The dataset must be in an editing state before a value is set. A new inspection already is,
    // and calling Edit is skipped so that its insert state is left alone.
    if (!TFuncaoGeral::EmEdicao(cdsInspecao)) cdsInspecao->Edit();
    cdsInspecao->SetValue(QStringLiteral("ESTAB"), codigo.toLongLong());
    // The value was set from code and not by leaving the field, so the name shown is refreshed
    // here.
    dbedtEstabExit();
    FocaControle(grdAvaliacao);
}
